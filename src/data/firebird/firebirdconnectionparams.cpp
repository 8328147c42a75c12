#include "data/firebird/firebirdconnectionparams.h"

#include "core/format.h"

using namespace Qt::StringLiterals;

TFirebirdConnectionParams TFirebirdConnectionParams::ForFile(const QString& AFdbFilePath) {
    TFirebirdConnectionParams params;
    params.AliasName = AFdbFilePath;
    params.UserName = u"sysdba"_s;
    params.Password = u"plumtrees"_s;
    params.lc_ctype = u"none"_s;
    return params;
}

QString TFirebirdConnectionParams::DatabaseName() const {
    return ServerIP.isEmpty() ? AliasName : Format(u"%s:%s"_s, {ServerIP, AliasName});
}
