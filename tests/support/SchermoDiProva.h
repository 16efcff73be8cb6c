// Test helper: one test of this program run again in a process of its own
// whose offscreen platform has a screen of a given size, and its outcome.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

namespace zp::test {

// The environment of a process whose offscreen platform has one screen of
// `schermo` (96 dpi), its configuration written into the folder `cartella`
// (ending with its separator). Called under ASSERT_NO_FATAL_FAILURE.
inline void AmbienteConSchermo(const QString& cartella, QSize schermo, QProcessEnvironment& ambiente)
{
    const QString configurazione = cartella + QStringLiteral("schermo.json");
    QFile file(configurazione);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral(R"({"screens": [{"name": "Schermo", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(schermo.width())
                   .arg(schermo.height())
                   .toUtf8());
    ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configurazione);
}

// The test `filtro` of this program run in a process of the environment
// `ambiente`: it passes there.
inline void PassaConAmbiente(const QString& filtro, const QProcessEnvironment& ambiente)
{
    QProcess programma;
    programma.setProcessEnvironment(ambiente);
    programma.setProcessChannelMode(QProcess::MergedChannels);
    programma.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    ASSERT_TRUE(programma.waitForFinished(-1));
    const QString uscita = QString::fromUtf8(programma.readAll());
    EXPECT_EQ(programma.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programma.exitCode(), 0) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("[  PASSED  ] 1 test"))) << uscita.toStdString();
}

} // namespace zp::test
