#include "data/firebird/databasefile.h"

#include <QFile>
#include <QStringList>

#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/firebirdconnectionparams.h"

using namespace Qt::StringLiterals;

namespace {

// The page the system writes in one piece. A process killed in the middle of writing a larger page can
// leave its first 4 KB new and the rest old (the kernel lets a kill stop a write between the 4 KB pages of
// its file cache), and a page so torn is a broken index the engine never notices.
constexpr int PageSize = 4096;

QString ReadResource(const QString& AName) {
    QFile file(AName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void RunScript(TFbTransaction& ATransaction, const QString& AScript) {
    for (const QString& statement : TDatabaseFile::SplitScript(AScript)) {
        ATransaction.ExecuteImmediate(statement);
        // Tables must exist (committed) before their indexes and rows refer to them.
        ATransaction.CommitRetaining();
    }
}

}  // namespace

static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

QStringList TDatabaseFile::SplitScript(const QString& AScript) {
    QString code;
    for (const QString& line : AScript.split(u'\n')) {
        if (!line.trimmed().startsWith(u"--"_s)) code += line + u'\n';
    }
    QStringList statements;
    for (const QString& part : code.split(u';')) {
        if (!part.trimmed().isEmpty()) statements << part.trimmed();
    }
    return statements;
}

bool TDatabaseFile::Create(const QString& APath, TContent AContent, QString& AError) {
    if (QFile::exists(APath)) {
        AError = u"The file exists already: "_s + APath;
        return false;
    }
    InitResources();
    const TFirebirdConnectionParams params = TFirebirdConnectionParams::ForFile(APath);
    TFbDatabase database;
    database.DatabaseName = params.DatabaseName();
    database.Params = {u"user_name="_s + params.UserName, u"password="_s + params.Password};
    TFbTransaction transaction(&database);
    try {
        database.CreateDatabase(PageSize);
        transaction.StartTransaction();
        RunScript(transaction, ReadResource(u":/schema.sql"_s));
        RunScript(transaction, ReadResource(u":/additions.sql"_s));
        if (AContent == TContent::Delivered) RunScript(transaction, ReadResource(u":/delivered.sql"_s));
        transaction.Commit();
        database.Close();
        return true;
    } catch (const TFbError& e) {
        AError = e.Message();
        database.ForceClose();
        QFile::remove(APath);
        return false;
    }
}
