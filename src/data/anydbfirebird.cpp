/*
 * Runs the program's database session over a Firebird connection and one bound transaction, both
 * supplied from outside through BindIBDatabase. Each statement goes through Run. Run makes sure
 * the connection is open and a transaction is active, reconnecting only a session that was opened
 * on purpose. It then runs the work and, on a lost connection, lets it go and tries once more when
 * the work began a fresh unit. Statements are prepared through a cache tied to the bound database,
 * and placeholder values come from the session's parameter list or from a caller's lookup
 * function. Commit and rollback end the transaction so the next statement starts another, while a
 * separate read-committed transaction serves selects outside it.
 */
#include "data/anydbfirebird.h"

#include <limits>

#include "core/ansi.h"
#include "core/format.h"
#include "data/firebird/dmfirebird.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbresultdataset.h"
#include "data/firebird/fbtransaction.h"
#include "data/livedataset.h"

using namespace Qt::StringLiterals;

// Null until assigned, so any use of it must come after that assignment.
TAnyDBFirebird* AnyDB = nullptr;

namespace {

QString KeySuffix(int ANumber) {
    // Zero-pads to at least four digits: 7 gives "0007", while 12345 stays "12345" because
    // rightJustified does not cut by default.
    return QString::number(ANumber).rightJustified(4, u'0');
}

// A session with a connection and transaction of its own.
class TOwningSession : public TAnyDBFirebird {
public:
    // Copies only the name and params of ALike into its own data module and binds those, so the
    // new session gets its own connection. Nothing is opened here, and FReconnect starts false, so
    // OpenConnection must be called before statements can run.
    explicit TOwningSession(const TFbDatabase& ALike) {
        FDm.IBDatabase1.DatabaseName = ALike.DatabaseName;
        FDm.IBDatabase1.Params = ALike.Params;
        BindIBDatabase(&FDm.IBDatabase1, &FDm.IBTransaction1);
    }
    // Closing has to happen here, while FDm still exists: members are destroyed before the base
    // destructor runs, and that destructor calls CloseConnection again.
    ~TOwningSession() override {
        CloseConnection();
        BindIBDatabase(nullptr, nullptr);  // the base's destructor must not reach the connection going now
    }

private:
    // Owns the connection and transaction this session binds.
    TDmFirebird FDm;
};

}  // namespace

TAnyDBFirebird::TAnyDBFirebird() {
    FDatabaseKind = TAnyDBKind::dbFireBird;
}

TAnyDBFirebird::~TAnyDBFirebird() {
    // Commits any active transaction before the connection is forced closed, as CloseConnection
    // does.
    CloseConnection();
}

void TAnyDBFirebird::BindIBDatabase(TFbDatabase* AIBDatabase, TFbTransaction* AIBTransaction) {
    FIBDataBase = AIBDatabase;
    FIBTransaction = AIBTransaction;
    // The reading transaction belongs to the previous database, so it is dropped; the next
    // SelectOutsideTransaction makes one on the new database.
    FReadingTransaction.reset();
    if (FIBDataBase) FIBDataBase->SQLDialect = 3;
    FStatements.SetDatabase(AIBDatabase);
}

void TAnyDBFirebird::SetConnectionParams(const TFirebirdConnectionParams& AFirebirdParams) {
    if (!FIBDataBase) return;
    // Closes the current connection so the new name and params apply on the next open. FReconnect
    // is left as it was, so a session opened earlier reconnects with the new params on its next
    // statement.
    FIBDataBase->ForceClose();
    FIBDataBase->DatabaseName = AFirebirdParams.DatabaseName();
    // Replaces every earlier param; connect_timeout is added only for a positive value, and 0 or
    // less leaves it out.
    FIBDataBase->Params = {
        u"user_name="_s + AFirebirdParams.UserName,
        u"password="_s + AFirebirdParams.Password,
        u"sql_role_name=3"_s,
        u"lc_ctype="_s + AFirebirdParams.lc_ctype,
    };
    if (AFirebirdParams.ConnectTimeoutSeconds > 0)
        FIBDataBase->Params << u"connect_timeout="_s + QString::number(AFirebirdParams.ConnectTimeoutSeconds);
}

bool TAnyDBFirebird::IsConnected() const {
    return FIBDataBase && FIBDataBase->Connected();
}

std::unique_ptr<TAnyDB> TAnyDBFirebird::NewSessionLikeThis() const {
    // Null when no database is bound; otherwise a session on its own connection to the same
    // database, not yet open.
    if (!FIBDataBase) return nullptr;
    return std::make_unique<TOwningSession>(*FIBDataBase);
}

bool TAnyDBFirebird::Ready() {
    // Reachable may reconnect. A connection without an active transaction gets one started, and a
    // failed start leaves its error in LastError.
    if (FIBTransaction && Reachable()) {
        if (!FIBTransaction->Active()) StartTransaction();
        if (FIBTransaction->Active()) return true;
    }
    // Keeps an error already recorded by a failed open or start, and otherwise reports not
    // connected.
    ExplainNotReady();
    return false;
}

bool TAnyDBFirebird::Reachable() {
    // Only a session opened by OpenConnection and not closed since (FReconnect) connects again;
    // otherwise this is just IsConnected.
    return IsConnected() || (FReconnect && OpenConnection());
}

void TAnyDBFirebird::ExplainNotReady() {
    if (LastError().isEmpty()) SetLastError(u"Database not connected"_s, TFbErrorKind::ConnectionLost);
}

bool TAnyDBFirebird::IsLost(TFbErrorKind AKind) {
    return AKind == TFbErrorKind::ConnectionLost || AKind == TFbErrorKind::ShutDown;
}

void TAnyDBFirebird::LetGoOfLostConnection() {
    // Caches tied to the dead connection go first. ForceClose leaves FReconnect set, so the next
    // Reachable opens again.
    DropConnectionCaches();
    FIBDataBase->ForceClose();
}

// A lost connection is let go of, so that the next statement connects again once the server answers. When
// the lost statement was the first of its unit of work, nothing of the unit is undone by running it once
// more on the new connection, so the cashier does not see the failure at all.
bool TAnyDBFirebird::Run(const std::function<void()>& AWork) {
    // Cleared first so that a false return carries this call's error, and so that ExplainNotReady
    // can tell whether Ready set one.
    SetLastError(QString());
    // Example: the first statement after a commit throws ConnectionLost while connected. The
    // connection is let go, attempt becomes 1, Ready reconnects and starts a transaction, and the
    // work runs once more; a second loss returns false.
    const bool unitStarts = !IsConnected() || !FIBTransaction || !FIBTransaction->Active();
    for (int attempt = 0;; ++attempt) {
        if (Ready()) {
            try {
                AWork();
                return true;
            } catch (const TFbError& e) {
                SetLastError(e.Message(), e.Kind());
            }
        }
        // Not connected here means connecting again has just failed: that is the answer for now.
        if (!IsLost(LastErrorKind()) || !IsConnected()) return false;
        LetGoOfLostConnection();
        // A loss inside a running unit is not retried, because the unit's earlier statements went
        // with the old transaction.
        if (!unitStarts || attempt > 0) return false;
    }
}

bool TAnyDBFirebird::CheckConnection() {
    // True only when the probe gives exactly one row; a failed Query gives no rows.
    return Query(u"select 1 from rdb$database"_s).Rows.size() == 1;
}

void TAnyDBFirebird::StartTransaction() {
    try {
        // Errors are only recorded; callers check Active() afterwards.
        FIBTransaction->StartTransaction();
    } catch (const TFbError& e) {
        SetLastError(e.Message(), e.Kind());
    }
}

bool TAnyDBFirebird::OpenConnection() {
    if (!FIBDataBase) return false;
    DropConnectionCaches();
    try {
        // A failed open returns before FReconnect is touched, so a session that lost its
        // connection keeps trying on later statements.
        FIBDataBase->Open();
    } catch (const TFbError& e) {
        SetLastError(e.Message(), e.Kind());
        return false;
    }
    if (FIBTransaction && !FIBTransaction->Active()) StartTransaction();  // the connection counts as open
    // Set only after a successful open, so a session that was never opened is not reconnected by
    // Reachable.
    FReconnect = IsConnected();
    return FReconnect;
}

void TAnyDBFirebird::CloseConnection() {
    // Cleared first so that later statements do not reopen a session closed on purpose.
    FReconnect = false;
    DropConnectionCaches();
    // Pending work is committed, not rolled back, when the session closes.
    if (IsConnected()) EndTransaction(&TFbTransaction::Commit);
    if (FIBDataBase) FIBDataBase->ForceClose();
}

bool TAnyDBFirebird::ReOpenDatabase() {
    CloseConnection();
    // Ready retries the transaction start if OpenConnection's own start failed, and explains a
    // failure in LastError.
    return OpenConnection() && Ready();
}

bool TAnyDBFirebird::InTransaction() const {
    return IsConnected() && FIBTransaction && FIBTransaction->Active();
}

// A lost connection is only let go of: the session's next statement connects again.
std::unique_ptr<TDataSet> TAnyDBFirebird::SelectOutsideTransaction(const QString& ASQL) {
    auto dataSet = std::make_unique<TDataSet>();
    SetLastError(QString());
    // Follows the same reconnect rule as Run, but the select itself is never retried.
    if (!Reachable()) {
        ExplainNotReady();
        return dataSet;
    }
    try {
        if (!FReadingTransaction) {
            // Made on first use on the bound database and kept across calls until BindIBDatabase
            // resets it.
            FReadingTransaction = std::make_unique<TFbTransaction>(FIBDataBase);
            FReadingTransaction->Params = {u"read"_s, u"read_committed"_s, u"rec_version"_s, u"nowait"_s};
        }
        // Left running after the select, so later calls reuse it without starting again.
        if (!FReadingTransaction->Active()) FReadingTransaction->StartTransaction();
        // Such a select gives one row, read in one exchange with a server.
        LoadFbResult(*dataSet, FStatements.Prepare(*FReadingTransaction, ASQL)
                                   .Open(*FReadingTransaction, {}, TFbStatement::AllRowsMostlyOne));
    } catch (const TFbError& e) {
        // The dataset stays empty on any error.
        SetLastError(e.Message(), e.Kind());
        if (IsLost(e.Kind())) LetGoOfLostConnection();
    }
    return dataSet;
}

// Every unit of work ends its transaction for good and the next statement starts a fresh one, so the
// server's oldest snapshot keeps moving and old record versions are collected while the program runs for
// days. Nothing needs the old transaction: datasets hold their rows, not cursors.
bool TAnyDBFirebird::CommitTrans() {
    return EndTransaction(&TFbTransaction::Commit);
}

bool TAnyDBFirebird::RollbackTrans() {
    return EndTransaction(&TFbTransaction::Rollback);
}

// AEnd is a pointer to Commit or Rollback, so both share one error path.
bool TAnyDBFirebird::EndTransaction(void (TFbTransaction::*AEnd)()) {
    // Never reconnects: a lost connection leaves no transaction to end.
    if (!IsConnected() || !FIBTransaction) {
        SetLastError(u"Database not connected"_s, TFbErrorKind::ConnectionLost);
        return false;
    }
    if (!FIBTransaction->Active()) return true;  // nothing ran since the last end
    try {
        (FIBTransaction->*AEnd)();
        return true;
    } catch (const TFbError& e) {
        SetLastError(e.Message(), e.Kind());
        // Still returns false after letting the connection go, so the caller learns the unit did
        // not end as asked.
        if (IsLost(e.Kind())) LetGoOfLostConnection();
        return false;
    }
}

QVariant TAnyDBFirebird::ToPlaceholderValue(const TAnyFieldParam& AParam) const {
    switch (AParam.ParamValueType) {
        case TAnyParamValueType::vtMemo: {
            if (AParam.MemoValue.isEmpty()) return {};  // an empty memo is stored as NULL
            // With BolbTextIsWideString the raw UTF-16 code units are sent at two bytes per
            // character, so 3 characters give 6 bytes; otherwise Ansi::Encode gives code-page
            // bytes.
            const QByteArray bytes = BolbTextIsWideString
                                         ? QByteArray(reinterpret_cast<const char*>(AParam.MemoValue.utf16()),
                                                      AParam.MemoValue.size() * 2)
                                         : Ansi::Encode(AParam.MemoValue);
            return QVariant::fromValue(TFbBlobValue{bytes, true});
        }
        case TAnyParamValueType::vtStream:
            return QVariant::fromValue(TFbBlobValue{AParam.StreamValue, false});
        case TAnyParamValueType::vtVariant:
            break;
    }
    const QVariant& value = AParam.VariantValue;
    const int type = value.metaType().id();
    // Variant values are adjusted only by field name, in any case. A double for a name ending in
    // DateTime goes through VarFromDateTime. A string for a name ending in Memo is always
    // Ansi-encoded into a blob, whatever BolbTextIsWideString says.
    if (type == QMetaType::Double && AParam.FieldName.endsWith(u"DateTime"_s, Qt::CaseInsensitive))
        return VarFromDateTime(value.toDouble());
    if (type == QMetaType::QString && AParam.FieldName.endsWith(u"Memo"_s, Qt::CaseInsensitive))
        return QVariant::fromValue(TFbBlobValue{Ansi::Encode(value.toString()), true});
    return value;
}

QVariant TAnyDBFirebird::ParamValue(const QString& APlaceholder, bool& AFound) const {
    // Parameters are assigned in list order, so a later one of the same name wins.
    for (int i = FAnyFieldParamList.Count() - 1; i >= 0; --i) {
        const TAnyFieldParam& param = FAnyFieldParamList[i];
        if (param.ParamName.compare(APlaceholder, Qt::CaseInsensitive) == 0) {
            AFound = true;
            return ToPlaceholderValue(param);
        }
    }
    // With no parameter of that name the value is NULL, and that NULL is what SessionValues binds.
    AFound = false;
    return {};
}

TAnyDBFirebird::TValueOf TAnyDBFirebird::SessionValues() const {
    // Captures this, so the function must not outlive the session; found is discarded, so an
    // unknown name binds NULL.
    return [this](const QString& name) {
        bool found = false;
        return ParamValue(name, found);
    };
}

int TAnyDBFirebird::Execute(const QString& ASQL, const TValueOf& AValueOf) {
    int rows = 0;
    // rows stays 0 when Run fails.
    Run([&] {
        TFbStatement& statement = FStatements.Prepare(*FIBTransaction, ASQL);
        QVariantList values;
        // Values follow the order PlaceholderNames gives, one lookup per entry.
        for (const QString& name : statement.PlaceholderNames()) values << AValueOf(name);
        rows = statement.Execute(*FIBTransaction, values);
    });
    return rows;
}

bool TAnyDBFirebird::GuardedOpen(TDataSet& ADataSet, const std::function<void()>& AOpen) {
    if (Run(AOpen)) return true;
    // A failed open leaves the dataset closed, so rows from an earlier open do not remain.
    ADataSet.Close();
    return false;
}

bool TAnyDBFirebird::OpenInto(TDataSet& ADataSet, const QString& ASQL, const TValueOf& AValueOf,
                              int AMostRows) {
    return GuardedOpen(ADataSet, [&] {
        TFbStatement& statement = FStatements.Prepare(*FIBTransaction, ASQL);
        QVariantList values;
        values.reserve(statement.PlaceholderNames().size());
        for (const QString& name : statement.PlaceholderNames()) values << AValueOf(name);
        FillDataSet(ADataSet, statement, ASQL, values, AMostRows);
    });
}

void TAnyDBFirebird::FillDataSet(TDataSet& ADataSet, TFbStatement& AStatement, const QString& ASQL,
                                 const QVariantList& AValues, int AMostRows) {
    LoadFbResult(ADataSet, AStatement.Open(*FIBTransaction, AValues, AMostRows));
    // Reopening runs the same text with the same values, whatever the session holds by then.
    ADataSet.Opener = [this, ASQL, AValues, AMostRows](TDataSet& d) {
        return GuardedOpen(
            d, [&] { FillDataSet(d, FStatements.Prepare(*FIBTransaction, ASQL), ASQL, AValues, AMostRows); });
    };
}

TFbResult TAnyDBFirebird::Query(const QString& ASQL, const QVariantList& AValues, int AMostRows) {
    TFbResult result;
    Run([&] {
        // Prepared on the main transaction, so these selects run inside the current unit and see
        // its uncommitted changes.
        result = FStatements.Prepare(*FIBTransaction, ASQL).Open(*FIBTransaction, AValues, AMostRows);
    });
    return result;
}

int TAnyDBFirebird::ExecuteNonQuery(bool AClearSqlImmediately) {
    // The statement runs only when CheckSQL_UpdateDeleteExistWhere(true) passes, and otherwise
    // gives 0 rows; the text is cleared when asked either way.
    const int rows = CheckSQL_UpdateDeleteExistWhere(true) ? Execute(SqlText(), SessionValues()) : 0;
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return rows;
}

QVariant TAnyDBFirebird::ExecuteScalar(bool AClearSqlImmediately) {
    TDataSet dataSet;
    // 0, not NULL, when the open fails or gives no row or no column; a NULL first cell is returned
    // as NULL.
    QVariant result = 0;
    if (OpenInto(dataSet, SqlText(), SessionValues()) && dataSet.RecordCount() > 0 &&
        dataSet.FieldCount() > 0)
        result = dataSet.RowValue(0, 0);
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return result;
}

std::unique_ptr<TDataSet> TAnyDBFirebird::ExecuteAnyDataSet(bool AClearSqlImmediately) {
    auto dataSet = std::make_unique<TDataSet>();
    OpenInto(*dataSet, SqlText(), SessionValues());
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return dataSet;
}

// A look-up by key stops after its row: asking the engine for the end of the rows is one more call into it,
// about a tenth of a member look-up.
std::unique_ptr<TDataSet> TAnyDBFirebird::ExecuteMostlyOneRow(bool AClearSqlImmediately) {
    auto dataSet = std::make_unique<TDataSet>();
    OpenInto(*dataSet, SqlText(), SessionValues(), TFbStatement::AllRowsMostlyOne);
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return dataSet;
}

std::unique_ptr<TDataSet> TAnyDBFirebird::ExecuteFirstRow(bool AClearSqlImmediately) {
    auto dataSet = std::make_unique<TDataSet>();
    // At most one row is fetched.
    OpenInto(*dataSet, SqlText(), SessionValues(), 1);
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return dataSet;
}

bool TAnyDBFirebird::DoOpen_DataSet(TDataSet& ADataSet) {
    // Closed first so a failed open never leaves old rows; params and text are cleared whatever
    // the outcome.
    ADataSet.Close();
    const bool opened = OpenInto(ADataSet, SqlText(), SessionValues());
    ClearParamsAndSqlText();
    return opened;
}

bool TAnyDBFirebird::OpenLiveDataSet(TLiveDataSet& ALiveDataSet) {
    // SelectSQL and the database are set before opening, so the live dataset holds them
    // afterwards; DoOpen_DataSet clears the session's text.
    ALiveDataSet.SelectSQL = SqlText();
    ALiveDataSet.SetDatabase(this);
    return DoOpen_DataSet(ALiveDataSet);
}

int TAnyDBFirebird::ExecuteWithValues(const QString& ASQL, const TValueOf& AValueOf) {
    return Execute(ASQL, AValueOf);
}

std::unique_ptr<TDataSet> TAnyDBFirebird::OpenWithValues(const QString& ASQL, const TValueOf& AValueOf) {
    auto dataSet = std::make_unique<TDataSet>();
    OpenInto(*dataSet, ASQL, AValueOf);
    return dataSet;
}

std::unique_ptr<TDataSet> TAnyDBFirebird::OpenFirstRowWithValues(const QString& ASQL,
                                                                 const TValueOf& AValueOf) {
    auto dataSet = std::make_unique<TDataSet>();
    OpenInto(*dataSet, ASQL, AValueOf, 1);
    return dataSet;
}

int TAnyDBFirebird::GetNextKeyID(const QString& ATableName, const QString& AKeyFieldName) {
    const TFbResult result = Query(Format(u"Select Max(%s) from %s"_s, {AKeyFieldName, ATableName}));
    // A failed query (no rows) or a NULL max (an empty table) both give 1.
    if (result.Rows.isEmpty() || result.Rows[0].value(0).isNull()) return 1;
    const qlonglong last = result.Rows[0].value(0).toLongLong();
    // Example: a max of 2147483647 cannot grow in an int, so 0 is returned with LastError naming
    // the table and that number.
    if (last >= std::numeric_limits<int>::max()) {
        SetLastError(Format(u"%s的编号已经用到最大值 %d，不能再新增记录。"_s, {ATableName, last}));
        return 0;
    }
    return int(last) + 1;
}

QString TAnyDBFirebird::GetNextKeyNo(const QString& ATableName, const QString& AKeyFieldName,
                                     const QString& APre, TDateTime ADateTime) {
    // The prefix is APre followed by eight date digits; only keys whose first prefix.size()
    // characters equal it are considered.
    const QString prefix = APre + FormatDateTime(u"yyyyMMdd"_s, ADateTime);
    const TFbResult result = Query(Format(u"select max(%s) from %s\r\nwhere Left(%s,%d)=:ALeft"_s,
                                          {AKeyFieldName, ATableName, AKeyFieldName, int(prefix.size())}),
                                   {prefix});
    int last = 0;
    if (!result.Rows.isEmpty()) {
        bool ok = false;
        // Only the text after the prefix is parsed. A NULL max reads as empty text and a
        // non-numeric rest fails too, so both restart at "0001". A max of prefix+"0012" gives
        // prefix+"0013".
        last = result.Rows[0].value(0).toString().mid(prefix.size()).toInt(&ok);
        if (!ok) last = 0;
    }
    return prefix + KeySuffix(last + 1);
}

QString TAnyDBFirebird::GetNextNo(const QString& ATableName, const QString& ADateFieldName,
                                  TDateTime ADateTime, const QString& AIDFieldName) {
    // Rows whose date field equals the eight-digit day text are considered, and their max id
    // becomes the last number.
    const QString day = FormatDateTime(u"yyyyMMdd"_s, ADateTime);
    const TFbResult result = Query(
        Format(u"select max(%s) from %s\r\nwhere %s=:ADate"_s, {AIDFieldName, ATableName, ADateFieldName}),
        {day});
    // A failed query, or a NULL or non-numeric max, reads as 0. Example: a max of 41 gives the day
    // followed by "0042".
    const int last = result.Rows.isEmpty() ? 0 : result.Rows[0].value(0).toInt();
    return day + KeySuffix(last + 1);
}

TDateTime TAnyDBFirebird::GetServerDateTime() {
    const TFbResult result =
        Query(u"select current_timeStamp from rdb$database"_s, {}, TFbStatement::AllRowsMostlyOne);
    // 0 when the query fails.
    return result.Rows.isEmpty() ? 0 : VarToDateTime(result.Rows[0].value(0));
}
