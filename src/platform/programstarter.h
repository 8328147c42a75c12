#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts other programs without waiting for them or tying them to this one.
class TProgramStarter {
public:
    using TStarter = std::function<bool(const QString& AProgram, const QStringList& AArgs)>;

    static bool StartDetached(const QString& AProgram, const QStringList& AArgs = {});
    // False when the system has no calculator the program knows of.
    static bool StartCalculator();
    // The calculator's program, or empty when there is none.
    static QString CalculatorProgram();

    // Every start goes to AStarter instead of the system; nullptr restores the system.
    static void SetStarterForTests(TStarter AStarter);
};
