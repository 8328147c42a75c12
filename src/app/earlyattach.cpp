#include "app/earlyattach.h"

#include <future>

#include "app/globalobjects.h"
#include "core/starttrace.h"
#include "data/anydbfirebird.h"
#include "data/firebird/firebirdconnectionparams.h"
#include "data/schemaadditions.h"
#include "model/sys.h"

using namespace Qt::StringLiterals;

namespace {

std::future<TDatabaseOpening> Opening;
QString OpeningName;  // the database name of the early opening

// Any Firebird file opens; only ours holds the settings table (the name as Firebird stores it).
bool HoldsOurTables(TAnyDB& ADB) {
    return ADB.DoSelect_ScalarInt(u"select count(*) from rdb$relations where rdb$relation_name = 'T_SYS'"_s) >
           0;
}

TDatabaseOpening OpenNow(TAnyDBFirebird& ASession, const TFirebirdConnectionParams& AParams) {
    TDatabaseOpening opening;
    ASession.SetConnectionParams(AParams);
    if (!ASession.OpenConnection()) return opening;
    StartTrace::Step("database attached");
    opening.Outcome = TDatabaseOpening::TOutcome::NotOurs;
    if (!HoldsOurTables(ASession)) return opening;
    opening.Outcome = TDatabaseOpening::TOutcome::Opened;
    TSchemaAdditions::AddMissing(ASession, &opening.AdditionsFailure);
    StartTrace::Step("tables checked");
    return opening;
}

}  // namespace

void TEarlyAttach::Begin(const QStringList& AArguments) {
    const TFirebirdConnectionParams params = TSys::DatabaseConnection(AArguments);
    CreateDatabaseSession();
    OpeningName = params.DatabaseName();
    Opening = std::async(std::launch::async, [params] { return OpenNow(*AnyDB, params); });
}

TDatabaseOpening TEarlyAttach::Open(TAnyDBFirebird& ASession, const TFirebirdConnectionParams& AParams) {
    if (Opening.valid()) {
        const TDatabaseOpening early = Opening.get();
        // A failed early attach is not tried twice: a server that does not answer would keep the cashier
        // waiting for its time-out again.
        if (&ASession == AnyDB && OpeningName == AParams.DatabaseName()) return early;
    }
    return OpenNow(ASession, AParams);
}

void TEarlyAttach::Wait() {
    if (Opening.valid()) Opening.wait();
}
