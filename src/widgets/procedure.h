#pragma once

class QComboBox;
class QString;
class QWidget;
class TSingleInstance;

// Shared procedures of the program's windows.
class TProcedure {
public:
    // The single-instance lock held for the run, released before the program starts itself again.
    static void SetInstanceLock(TSingleInstance* ALock);
    // Closes the database and the main window and starts the program anew (after a restore).
    static void RestartApp();
    // AReason, the database's own account of the failure, is shown below the sentence.
    static void MsgStop_ConnectingDatabaseIsFailed(const QString& AReason);
    // (Re)loads both caption tables from the program's resources.
    static void LoadLangFormRes();
    // The program's one way to show a hint: sky blue, over AControl, for one second. AIconFlag is a
    // message-box icon value (48, warning, for "select something first").
    static void ShowHintText(QWidget* AControl, const QString& AText, int AIconFlag);
    // The system's printers as the choices of ACbo, "默认打印机" first.
    static void FillPrintersToCbo(QComboBox* ACbo);
};
