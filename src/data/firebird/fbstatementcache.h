#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "data/firebird/fbdatabase.h"

class TFbStatement;
class TFbTransaction;

// The prepared statements of one connection by SQL text, reused while the connection lasts and let go
// when it closes.
class TFbStatementCache : private TFbDatabaseUser {
public:
    TFbStatementCache() = default;
    ~TFbStatementCache();
    TFbStatementCache(const TFbStatementCache&) = delete;
    TFbStatementCache& operator=(const TFbStatementCache&) = delete;

    void SetDatabase(TFbDatabase* ADatabase);
    // A prepared statement for ASql (with ":Name" placeholders); throws TFbError when not connected.
    TFbStatement& Prepare(TFbTransaction& ATransaction, const QString& ASql);

private:
    void DatabaseClosing() override { FStatements.clear(); }
    void DatabaseDestroyed() override { SetDatabase(nullptr); }

    TFbDatabase* FDatabase = nullptr;
    QHash<QString, std::shared_ptr<TFbStatement>> FStatements;
};
