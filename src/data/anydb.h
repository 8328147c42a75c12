#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/datetime.h"
#include "data/anyfieldparam.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fberrorkind.h"

class TLiveDataSet;
class TClassInfo;
class TOrvBaseEntityInfo;

enum class TAnyDBKind { dbAccess2000, dbFireBird, dbSQLite };

// The database session: a statement text plus named parameters, and Do operations that complete the
// text (insert, update, delete and where clauses generated from the parameters), run it and report
// the outcome as a boolean, a row count, a scalar or a dataset. No database error escapes: a failed
// statement counts as 0 rows, a failed select gives an inactive dataset, a failed scalar 0; the error
// text is kept in LastError().
class TAnyDB {
public:
    TAnyDB();
    virtual ~TAnyDB();
    TAnyDB(const TAnyDB&) = delete;
    TAnyDB& operator=(const TAnyDB&) = delete;

    TAnyDBKind DatabaseType() const { return FDatabaseKind; }
    // Why the last statement failed; empty after one that ran (or changed no row without an error).
    QString LastError() const { return FLastError; }
    TFbErrorKind LastErrorKind() const { return FLastErrorKind; }
    // The last error as the cashier reads it: a short sentence saying what happened, then the database's
    // own text on the next line.
    QString LastErrorExplained() const;

    // Statement text.
    // The lines, each followed by CR LF.
    QString SqlText() const { return FSqlText; }
    void SetSqlText(const QString& AText);
    void AddSqlText(const QString& S);
    void ClearSqlText() { FSqlText.clear(); }
    void ClearParamsAndSqlText();
    void ClearAll();
    bool ExistWhereSQL() const;
    bool ExistInsertSQL() const;
    bool ExistUpdateSQL() const;
    bool ExistDeleteSQL() const;
    // Refuses an update or delete that has no where clause, telling the cashier through the message sink
    // when asked to.
    bool CheckSQL_UpdateDeleteExistWhere(bool AShowErrorBox);

    // Parameters.
    TAnyFieldParam* AddParam(TAnyParamDirection ADirection, const QString& AFieldName,
                             const QVariant& AVariantValue, const QString& AParamName);
    TAnyFieldParam* AddInParam(const QString& AFieldName, const QVariant& AVariantValue);
    TAnyFieldParam* AddInParam_Memo(const QString& AFieldName, const QString& S);
    TAnyFieldParam* AddInParam_Stream(const QString& AFieldName, const QByteArray& ABlob);
    TAnyFieldParam* AddWhereParam(const QString& AFieldName, const QVariant& AVariantValue);
    // The old-value guard's form: the condition's placeholder has a name of its own ("AOldBalance").
    TAnyFieldParam* AddWhereParam(const QString& AFieldName, const QString& AParamName,
                                  const QVariant& AVariantValue);
    bool DeleteParam(const QString& AParamName) { return FAnyFieldParamList.Delete(AParamName); }
    const TAnyFieldParamList& Params() const { return FAnyFieldParamList; }

    // Writes.
    bool DoInsert();
    bool DoInsert(const QString& ATableName);
    bool DoInsertHoldSQL(const QString& ATableName);
    int DoInsert_ReturnNewNextID(const QString& ATableName, const QString& AKeyFieldName);
    bool DoUpdate();
    bool DoUpdate(const QString& ATableName);
    bool DoUpdate(const QString& ATableName, const QString& AKeyParamName, const QVariant& AKeyParamValue);
    bool DoDelete();
    bool DoDelete(const QString& ATableName);
    bool DoDelete(const QString& ATableName, const QString& AKeyParamName, const QVariant& AKeyParamValue);
    bool DoExecNonQuery(const QString& ASQL);

    // Selects; an empty ASQL uses the text built with AddSqlText. The datasets belong to the caller.
    std::unique_ptr<TDataSet> DoSelect_AnyDataSet(const QString& ASQL = {});
    std::unique_ptr<TDataSet> DoSelect_DataSet(const QString& ASQL = {});
    std::unique_ptr<TDataSet> DoSelect_DataSet(const QString& ASQL, const QString& AKeyParamName,
                                               const QVariant& AKeyParamValue);
    // The first row of the select where it gives one (more rows only where reading them costs nothing):
    // for a look-up by a key.
    std::unique_ptr<TDataSet> DoSelect_FirstRow(const QString& ASQL, const QString& AKeyParamName,
                                                const QVariant& AKeyParamValue);
    // A detached copy: it cannot be reopened from the database.
    std::unique_ptr<TDataSet> DoSelect_ClientDataSet(const QString& ASQL = {});
    std::unique_ptr<TDataSet> DoSelect_ClientDataSet(const QString& ASQL, const QString& AKeyParamName,
                                                     const QVariant& AKeyParamValue);
    QVariant DoSelect_Scalar(const QString& ASQL = {});
    QVariant DoSelect_Scalar(const QString& ASQL, const QString& AKeyParamName,
                             const QVariant& AKeyParamValue);
    int DoSelect_ScalarInt(const QString& ASQL = {});
    int DoSelect_ScalarInt(const QString& ASQL, const QString& AKeyParamName, const QVariant& AKeyParamValue);
    QString DoSelect_ScalarStr(const QString& ASQL = {});
    QString DoSelect_ScalarStr(const QString& ASQL, const QString& AKeyParamName,
                               const QVariant& AKeyParamValue);
    bool DoSelect_ExistRecord(const QString& ATableName, const QString& AFieldName, const QVariant& AValue);
    int DoSelect_Strings(const QString& ASQL, QStringList& AStrings);
    QStringList DoSelect_StringList(const QString& ASQL);
    // "name=value" lines from the first two columns.
    QStringList DoSelect_ValueList(const QString& ASQL);
    int GetRecordCount_ByForeignID(const QString& ATableName, const QString& AForeignFieldName,
                                   int AForeignID);

    // Transactions: one stays open; commit and rollback keep it open.
    // Commit and rollback report whether the server accepted them.
    bool EndTrans(bool AIsCommit);
    bool CommitAndRollbackTrans() { return CommitTrans(); }

    // Numbering.
    QString GetNextNo(const QString& ATableName, const QString& ANoFieldName, TDateTime ADateTime);

    // Operations of the concrete database.
    virtual bool IsConnected() const { return false; }
    // Whether the database answers now (a round trip), connecting again first when the connection was lost;
    // false with LastError set when it does not.
    virtual bool CheckConnection() { return IsConnected(); }
    // A session of its own, not yet connected, that connects to the database this one reaches in the same
    // way: for work on another thread. Null when this kind of database has none.
    virtual std::unique_ptr<TAnyDB> NewSessionLikeThis() const { return nullptr; }
    virtual bool OpenConnection() { return false; }
    virtual void CloseConnection() {}
    virtual void BeginTrans() {}
    // Whether the session's transaction runs: a statement ran since the last commit or rollback.
    virtual bool InTransaction() const { return false; }
    // The rows of a select of what belongs to no snapshot (the values of generators), read without starting
    // the session's transaction: starting one costs the database a write to its disk. An inactive dataset,
    // with LastError set, when the database refused.
    virtual std::unique_ptr<TDataSet> SelectOutsideTransaction(const QString& ASQL) {
        return DoSelect_DataSet(ASQL);
    }
    virtual bool CommitTrans() { return false; }
    virtual bool RollbackTrans() { return false; }
    virtual int ExecuteNonQuery(bool AClearSqlImmediately);
    virtual QVariant ExecuteScalar(bool AClearSqlImmediately);
    virtual std::unique_ptr<TDataSet> ExecuteAnyDataSet(bool AClearSqlImmediately);
    // The rows of a select that mostly gives one row or none (a look-up by a key), read in one exchange with
    // a server when it gives at most one.
    virtual std::unique_ptr<TDataSet> ExecuteMostlyOneRow(bool AClearSqlImmediately) {
        return ExecuteAnyDataSet(AClearSqlImmediately);
    }
    virtual std::unique_ptr<TDataSet> ExecuteFirstRow(bool AClearSqlImmediately) {
        return ExecuteAnyDataSet(AClearSqlImmediately);
    }
    virtual bool OpenLiveDataSet(TLiveDataSet& ALiveDataSet);
    // Maximum + 1; 0 (with LastError) when the keys are used up.
    virtual int GetNextKeyID(const QString& ATableName, const QString& AKeyFieldName);
    virtual QString GetNextKeyNo(const QString& ATableName, const QString& AKeyFieldName, const QString& APre,
                                 TDateTime ADateTime);
    virtual QString GetNextNo(const QString& ATableName, const QString& ADateFieldName, TDateTime ADateTime,
                              const QString& AIDFieldName);
    virtual bool DoOpen_DataSet(TDataSet& ADataSet);
    // The database server's current time; 0 when it cannot be read.
    virtual TDateTime GetServerDateTime() { return 0; }
    // Runs a statement whose ":Name" placeholders take values from AValueOf (the live dataset's writes);
    // the result is the number of rows changed, 0 on failure.
    virtual int ExecuteWithValues(const QString& ASQL,
                                  const std::function<QVariant(const QString&)>& AValueOf);
    virtual std::unique_ptr<TDataSet> OpenWithValues(const QString& ASQL,
                                                     const std::function<QVariant(const QString&)>& AValueOf);
    // The first row of ASQL (more only where reading them costs nothing), its placeholders given by
    // AValueOf; the session's parameters and text are neither used nor built: for the look-up by key that
    // runs on every card swipe.
    virtual std::unique_ptr<TDataSet> OpenFirstRowWithValues(
        const QString& ASQL, const std::function<QVariant(const QString&)>& AValueOf) {
        return OpenWithValues(ASQL, AValueOf);
    }

    // What a caller keeps for the life of the connection, one of each type, such as an index of a table
    // kept current from the database. A new connection starts without any: it may reach another database.
    template <class T>
    T& ConnectionCache() {
        std::shared_ptr<void>& cache = FConnectionCaches[std::type_index(typeid(T))];
        if (!cache) cache = std::make_shared<T>();
        return *static_cast<T*>(cache.get());
    }

    int LastInsertRowCount = 0;
    int LastUpdateRowCount = 0;
    int LastDeleteRowCount = 0;

    // Entity records (anydbentity.cpp). The members of a record's class that AMemberExpression selects
    // become parameters named after their columns, in declaration order; a row fills a record's members.
    // ByClass takes the members of AMyClass (none when null), FromEntityInfo those of the record's entity
    // class, FromObject those of the object's own class. Each returns the member names used, joined by ",".
    QString AddInParams_ByClass(const TOrvBaseEntityInfo& AMyObject, const TClassInfo* AMyClass,
                                const QString& AMemberExpression);
    QString AddInParams_FromEntifyInfo(const TOrvBaseEntityInfo& AInfo, const QString& AMemberExpression);
    QString AddInParams_FromObject(const TOrvBaseEntityInfo& AObject, const QString& AMemberExpression);
    QString AddWhereParams_ByClass(const TOrvBaseEntityInfo& AInstance, const TClassInfo* AMyClass,
                                   const QString& AMemberExpression);
    QString AddWhereParams_FromEntityInfo(const TOrvBaseEntityInfo& AInfo, const QString& AMemberExpression);
    QString AddWhereParams_FromObject(const TOrvBaseEntityInfo& AObject, const QString& AMemberExpression);
    QString ReadSingleRecord_ByClass(const TDataSet& ADataSet, TOrvBaseEntityInfo& AObject,
                                     const TClassInfo* AMyClass);
    QString ReadSingleRecord_EntityInfo(const TDataSet& ADataSet, TOrvBaseEntityInfo& AInfo);
    QString ReadSingleRecord_Object(const TDataSet& ADataSet, TOrvBaseEntityInfo& AObject);

protected:
    void SetLastError(const QString& AText, TFbErrorKind AKind = TFbErrorKind::Other) {
        FLastError = AText;
        FLastErrorKind = AKind;
    }
    // The text to run for a select: ASQL when given, else the built text, with the where clause appended
    // when the text has none.
    void PrepareSelectText(const QString& ASQL);

    void DropConnectionCaches() { FConnectionCaches.clear(); }

    TAnyDBKind FDatabaseKind = TAnyDBKind::dbFireBird;
    TAnyFieldParamList FAnyFieldParamList;
    QStringList FMemberList;

private:
    int ExecuteCounted(int& ALastRowCount);
    void AppendWhereClauseIfMissing();

    std::unordered_map<std::type_index, std::shared_ptr<void>> FConnectionCaches;
    QString FSqlText;  // kept joined: it is read several times for every statement
    QString FLastError;
    TFbErrorKind FLastErrorKind = TFbErrorKind::Other;
};
