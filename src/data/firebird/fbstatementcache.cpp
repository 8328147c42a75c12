#include "data/firebird/fbstatementcache.h"

#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"

using namespace Qt::StringLiterals;

namespace {

// A busy session runs a few dozen distinct statements; past this many something generates texts with
// literal values, and keeping them all would only grow memory.
constexpr int MaxCachedStatements = 200;

}  // namespace

TFbStatementCache::~TFbStatementCache() {
    SetDatabase(nullptr);
}

void TFbStatementCache::SetDatabase(TFbDatabase* ADatabase) {
    if (FDatabase == ADatabase) return;
    FStatements.clear();
    if (FDatabase) FDatabase->UnregisterUser(this);
    FDatabase = ADatabase;
    if (FDatabase) FDatabase->RegisterUser(this);
}

TFbStatement& TFbStatementCache::Prepare(TFbTransaction& ATransaction, const QString& ASql) {
    if (!FDatabase || !FDatabase->Connected())
        throw TFbError(u"Database not connected"_s, TFbErrorKind::ConnectionLost);
    auto found = FStatements.constFind(ASql);
    if (found != FStatements.cend()) return **found;
    auto statement = std::make_shared<TFbStatement>(*FDatabase, ATransaction, ASql);
    if (FStatements.size() >= MaxCachedStatements) FStatements.clear();
    FStatements.insert(ASql, statement);
    return *statement;
}
