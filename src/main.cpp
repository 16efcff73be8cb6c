// Zeplano: the administrator's program for condominiums.
#include "mainwindow/Avvio.h"

int main(int argc, char** argv)
{
    return zp::Main(argc, argv);
}
