#include "platform/vmx/Vmx.h"
