#pragma once

#include "data/firebird/firebirdconnectionparams.h"

#include <QString>

#include "model/applicationsys.h"
#include "model/serverdatetimesynchro.h"

class TAnyDB;
class TDataSet;
class TPointRules;
class TPutMoneyRuleList;

// The settings and session state of the program: one object for the whole run. The shop settings come
// from the one row of t_Sys, two display flags from the registry, and the clock of record from the
// database server.
class TSys : public TApplicationSys {
public:
    // ADB is the session the settings are read from; it and the rule objects that LoadFromDB fills as
    // well outlive the settings.
    TSys(TAnyDB& ADB, TPutMoneyRuleList& APutMoneyRules, TPointRules& APointRules, const QRect& AWorkArea);

    // Registry path, smallest and default main-window placement, and the default cashier.
    void Init();
    // Reloads every setting of t_Sys, the recharge and point rules included; a missing row leaves the
    // defaults. A read that fails (a dropped
    // connection, a locked file) keeps the settings last loaded and gives false.
    bool LoadFromDB();
    // Whether the settings were ever read: until then the owner's password is unknown.
    bool IsLoadedFromDB() const { return FLoadedFromDB; }
    void LoadFromReg();
    void SaveToReg() const;
    // Order lines are stamped with the server's time, asked for once per run and then advanced locally.
    TDateTime GetServerDateTime();
    TDateTime ServerDateTime() { return GetServerDateTime(); }

    // The database file, as a path on the machine that holds it.
    QString dbFilePath() const { return FdbFilePath; }
    // Where the database the program works on is; the file beside the program until set.
    const TFirebirdConnectionParams& DatabaseParams() const { return FDatabaseParams; }
    void SetDatabaseParams(const TFirebirdConnectionParams& AParams);
    // Whether the database is served by a Firebird server (several tills share it).
    bool IsServedDatabase() const { return !FDatabaseParams.ServerIP.isEmpty(); }
    // Where the shop's database is: "--database=LOCATION" among AArguments, else section [Database] of
    // salon.ini beside the program (Server "host" or "host/port", Path the file on that server), else
    // db.dat beside the program.
    static TFirebirdConnectionParams DatabaseConnection(const QStringList& AArguments);

    // Backups of the database. Each makes the missing folders of its path and replaces a file of the
    // same name; the backup is a consistent database, proved to open, or the result is false with the
    // reason in AError when given. A served database is backed up from its server (TFbFileCopy::Backup).
    bool BackupDataBaseTo(const QString& ADestFullPath, QString* AError = nullptr) const;
    // Into the shop's backup folder (BakDir_D), one folder per day, named after the moment and ABakDesc;
    // on a served database the computer's name follows, so that the backups of tills never replace each
    // other's.
    bool BackupDataBaseTo_D(const QString& ABakDesc, TDateTime dt) const;
    // The same into the "Bak" folder beside the program.
    bool BackupDataBaseTo_WorkDir(const QString& ABakDesc, TDateTime dt) const;
    // ABakDir (ending in a separator) + "2012年05月03日/14时30分00秒 定时备份.bak".
    static QString BakFilePath(const QString& ABakDir, const QString& ABakDesc, TDateTime dt);
    // ABakDesc as the automatic backups of this till name it.
    QString TillBakDesc(const QString& ABakDesc) const;
    // The name proposed for a backup the cashier takes: "2012年05月03日 14点30分00秒 手动备份.BAK".
    static QString ManualBakFileName(TDateTime dt);
    // The shop's backup folder and the folder of the product's older name, both ending in a separator.
    static QString BakDir_D();
    static QString OldBakDir_D();
    // The folder above both, where the cashier looks for backup files of his own.
    static QString BakParentDir_D();
    QString BakDir_WorkDir() const;

    static constexpr int MinPaperWidth = 25;

    QString CashierName;
    // The shift the cashier works in at this till; 0 until one is opened.
    int ShiftID = 0;
    bool GoodsTypeGuideVisible = false;
    bool ServiceTypeGuideVisible = false;
    QString ClubName;
    QString ClubAddr;
    QString ClubTel;
    QString BossPwd;
    bool AllowDeductServiceMoney = false;
    bool AllowDeductGoodsMoney = false;
    QString PrinterName;
    int PaperWidth = 0;
    int PaperTop = 0;
    int PaperBottom = 0;
    bool IsPrintCheckOut = false;
    int BackupIntervalMinutes = 0;

private:
    void LoadRules(const TDataSet& ARow);

    TAnyDB& FDB;
    TPutMoneyRuleList& FPutMoneyRules;
    TPointRules& FPointRules;
    TServerDateTimeSynchro FServerDateTimeSynchro;
    bool FLoadedFromDB = false;
    QString FdbFilePath;
    TFirebirdConnectionParams FDatabaseParams;
};

// The program's settings object, created at start-up with the other global objects.
extern TSys* Sys;
