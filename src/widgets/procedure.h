#pragma once

#include <QString>

class QComboBox;
class QWidget;
class TSingleInstance;

// Shared procedures of the program's windows.
class TProcedure {
public:
    // The single-instance lock held for the run, released before the program starts itself again.
    static void SetInstanceLock(TSingleInstance* ALock);
    // Closes the database and the main window and starts the program anew, with the arguments it was
    // started with (after a restore).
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

    // Opens a web address or a file in the default browser; when no browser opens, the cashier is told.
    static void OpenUrl(const QString& AFullUrl);
    // A page of the web site (CompanyWebsite), which needs the internet: without a site address set the
    // cashier is told so and nothing is opened.
    static void OpenSitePage(const QString& AFullUrl);
    // The vendor's page behind a jump name such as "main_MemberManagement".
    static QString MakeJumpUrl(const QString& AJumpName);
    static void OpenUrl_ByJumpName(const QString& AJumpName);
    // The update page for a version text such as "V1.60" (version 160; 0 when it has no number there).
    static QString MakeUpdateUrl(const QString& AVersionText);
    // The first page of the user manual shipped with the program, in the default browser.
    static void OpenUserManual();
};
