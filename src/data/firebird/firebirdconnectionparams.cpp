/*
 * Builds connection presets. ForFile sets the path with a fixed sign-in and character set "none".
 * ForServer adds a server name and a short connect timeout. ForLocation picks one of these by
 * where the first colon falls.
 */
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

TFirebirdConnectionParams TFirebirdConnectionParams::ForServer(const QString& AServer, const QString& APath) {
    TFirebirdConnectionParams params = ForFile(APath);
    params.ServerIP = AServer;
    params.ConnectTimeoutSeconds = ServerConnectTimeoutSeconds;
    return params;
}

TFirebirdConnectionParams TFirebirdConnectionParams::ForLocation(const QString& ALocation) {
    const qsizetype colon = ALocation.indexOf(u':');
    // No colon (-1), a leading colon or a drive letter (position 1, as in "C:\db.dat") means a
    // file. For example, "srv/3051:/data/a.fdb" splits into server "srv/3051" and path
    // "/data/a.fdb".
    if (colon <= 1) return ForFile(ALocation);
    return ForServer(ALocation.left(colon), ALocation.mid(colon + 1));
}

QString TFirebirdConnectionParams::DatabaseName() const {
    return ServerIP.isEmpty() ? AliasName : Format(u"%s:%s"_s, {ServerIP, AliasName});
}
