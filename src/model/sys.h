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

    QString dbFilePath() const { return FdbFilePath; }
    // Where the shop's database is: "--database=LOCATION" among AArguments, else section [Database] of
    // salon.ini beside the program (Server "host" or "host/port", Path the file on that server), else
    // db.dat beside the program.
    static TFirebirdConnectionParams DatabaseConnection(const QStringList& AArguments);

    static constexpr int MinPaperWidth = 25;

    QString CashierName;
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
};

// The program's settings object, created at start-up with the other global objects.
extern TSys* Sys;
