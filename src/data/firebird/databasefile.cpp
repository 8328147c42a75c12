#include "data/firebird/databasefile.h"

#include <QFile>
#include <QRegularExpression>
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
    // "set term ^ ;" makes "^" end the statements that follow, so that the bodies of triggers may hold ";".
    static const QRegularExpression setTerm(u"^\\s*set\\s+term\\s+(\\S+)\\s+\\S+\\s*$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    QString terminator = u";"_s, code;
    QStringList statements;
    const auto take = [&statements](const QString& AStatement) {
        if (!AStatement.trimmed().isEmpty()) statements << AStatement.trimmed();
    };
    for (const QString& line : AScript.split(u'\n')) {
        if (line.trimmed().startsWith(u"--"_s)) continue;
        if (const QRegularExpressionMatch term = setTerm.match(line); term.hasMatch()) {
            take(code);
            code.clear();
            terminator = term.captured(1);
            continue;
        }
        code += line + u'\n';
        QStringList parts = code.split(terminator);
        code = parts.takeLast();
        for (const QString& part : parts) take(part);
    }
    take(code);
    return statements;
}

QStringList TDatabaseFile::AdditionStatements() {
    InitResources();
    return SplitScript(ReadResource(u":/additions.sql"_s));
}

QString TDatabaseFile::ObjectMadeBy(const QString& AStatement) {
    static const QRegularExpression table(u"^create\\s+table\\s+(\\w+)"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(
        u"^create\\s+(?:unique\\s+)?(?:(?:asc|ascending|desc|descending)\\s+)?index\\s+(\\w+)\\s+on\\s"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sequence(u"^create\\s+(?:sequence|generator)\\s+(\\w+)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trigger(u"^create\\s+trigger\\s+(\\w+)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(u"^alter\\s+table\\s+(\\w+)\\s+add\\s+(\\w+)\\s"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QString statement = AStatement.trimmed();
    if (const auto m = table.match(statement); m.hasMatch()) return u"T:"_s + m.captured(1).toUpper();
    if (const auto m = index.match(statement); m.hasMatch()) return u"I:"_s + m.captured(1).toUpper();
    if (const auto m = sequence.match(statement); m.hasMatch()) return u"S:"_s + m.captured(1).toUpper();
    if (const auto m = trigger.match(statement); m.hasMatch()) return u"R:"_s + m.captured(1).toUpper();
    if (const auto m = column.match(statement); m.hasMatch()) {
        // "add constraint" adds no column, and the catalogue would never show it made.
        const QString name = m.captured(2).toUpper();
        if (name != u"CONSTRAINT"_s) return u"C:%1.%2"_s.arg(m.captured(1).toUpper(), name);
    }
    return {};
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
