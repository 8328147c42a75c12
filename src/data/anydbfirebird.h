#pragma once

#include <memory>

#include "data/anydb.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbstatementcache.h"
#include "data/firebird/firebirdconnectionparams.h"

class TFbDatabase;
class TFbTransaction;

// The session over a Firebird connection and its one transaction (both belong to the data module).
class TAnyDBFirebird : public TAnyDB {
public:
    TAnyDBFirebird();
    ~TAnyDBFirebird() override;

    void BindIBDatabase(TFbDatabase* AIBDatabase, TFbTransaction* AIBTransaction);
    // The bound connection and transaction, for work below the session (raw statements, maintenance).
    TFbDatabase* IBDatabase() const { return FIBDataBase; }
    TFbTransaction* IBTransaction() const { return FIBTransaction; }
    void SetConnectionParams(const TFirebirdConnectionParams& AFirebirdParams);
    bool ReOpenDatabase();

    // Text blobs are written as UTF-16 when set; the program keeps code-page bytes.
    bool BolbTextIsWideString = false;

    bool IsConnected() const override;
    bool CheckConnection() override;
    std::unique_ptr<TAnyDB> NewSessionLikeThis() const override;
    bool OpenConnection() override;
    void CloseConnection() override;
    bool InTransaction() const override;
    std::unique_ptr<TDataSet> SelectOutsideTransaction(const QString& ASQL) override;
    bool CommitTrans() override;
    bool RollbackTrans() override;
    int ExecuteNonQuery(bool AClearSqlImmediately) override;
    QVariant ExecuteScalar(bool AClearSqlImmediately) override;
    std::unique_ptr<TDataSet> ExecuteAnyDataSet(bool AClearSqlImmediately) override;
    std::unique_ptr<TDataSet> ExecuteMostlyOneRow(bool AClearSqlImmediately) override;
    std::unique_ptr<TDataSet> ExecuteFirstRow(bool AClearSqlImmediately) override;
    bool OpenLiveDataSet(TLiveDataSet& ALiveDataSet) override;
    bool DoOpen_DataSet(TDataSet& ADataSet) override;
    TDateTime GetServerDateTime() override;
    int GetNextKeyID(const QString& ATableName, const QString& AKeyFieldName) override;
    QString GetNextKeyNo(const QString& ATableName, const QString& AKeyFieldName, const QString& APre,
                         TDateTime ADateTime) override;
    using TAnyDB::GetNextNo;
    QString GetNextNo(const QString& ATableName, const QString& ADateFieldName, TDateTime ADateTime,
                      const QString& AIDFieldName) override;
    int ExecuteWithValues(const QString& ASQL,
                          const std::function<QVariant(const QString&)>& AValueOf) override;
    std::unique_ptr<TDataSet> OpenWithValues(
        const QString& ASQL, const std::function<QVariant(const QString&)>& AValueOf) override;
    std::unique_ptr<TDataSet> OpenFirstRowWithValues(
        const QString& ASQL, const std::function<QVariant(const QString&)>& AValueOf) override;

private:
    using TValueOf = std::function<QVariant(const QString&)>;
    // The value a session parameter gives its placeholder (AssignParams rules); AFound tells whether any
    // parameter has that name.
    QVariant ParamValue(const QString& APlaceholder, bool& AFound) const;
    QVariant ToPlaceholderValue(const TAnyFieldParam& AParam) const;
    TValueOf SessionValues() const;
    int Execute(const QString& ASQL, const TValueOf& AValueOf);
    // Runs a select and fills ADataSet, which can then be reopened with the same values.
    bool OpenInto(TDataSet& ADataSet, const QString& ASQL, const TValueOf& AValueOf,
                  int AMostRows = TFbStatement::AllRows);
    void FillDataSet(TDataSet& ADataSet, TFbStatement& AStatement, const QString& ASQL,
                     const QVariantList& AValues, int AMostRows);
    // Runs AOpen, turning a missing connection or a database error into a closed dataset and LastError.
    bool GuardedOpen(TDataSet& ADataSet, const std::function<void()>& AOpen);
    // Runs a select of the session's own (key numbering, server time) without touching the statement
    // under construction; an error gives an empty result.
    TFbResult Query(const QString& ASQL, const QVariantList& AValues = {},
                    int AMostRows = TFbStatement::AllRows);
    // Connected with a transaction running, starting one when the last has ended, and connecting again when
    // the connection was lost; false with LastError set otherwise.
    bool Ready();
    // Connected, connecting again when the connection was lost and may be opened again.
    bool Reachable();
    // LastError says the database is not connected, unless it already says why.
    void ExplainNotReady();
    // Runs AWork, which throws TFbError, on a ready connection; false with LastError set when it failed.
    bool Run(const std::function<void()>& AWork);
    static bool IsLost(TFbErrorKind AKind);
    void LetGoOfLostConnection();
    void StartTransaction();
    // Commits or rolls back the running transaction for good; false (with the error kept) when it fails.
    bool EndTransaction(void (TFbTransaction::*AEnd)());

    TFbDatabase* FIBDataBase = nullptr;
    TFbTransaction* FIBTransaction = nullptr;
    TFbStatementCache FStatements;
    // Read-only and read committed, kept running for SelectOutsideTransaction: such a transaction holds no
    // snapshot, so it keeps no old record versions from being collected.
    std::unique_ptr<TFbTransaction> FReadingTransaction;
    bool FReconnect = false;  // opened and not closed on purpose: a lost connection is opened again
};

// The program's one database session, created at start-up with the other global objects.
extern TAnyDBFirebird* AnyDB;
