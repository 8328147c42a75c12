/*
 * Makes the password decisions for the log-in and owner dialogs. LoginAccepted reads t_sys afresh
 * on each call, while the other checks compare texts the caller already holds.
 */
#include "settings/passwordrules.h"

#include <memory>

#include "data/anydb.h"
#include "model/sys.h"

using namespace Qt::StringLiterals;

QStringList TPasswordRules::CashierNames() {
    return {u"收银员001"_s, u"收银员002"_s, u"收银员003"_s};
}

QString TPasswordRules::CashierPasswordColumn(int ACashierIndex) {
    // Index 0 gives CASHIER_PWD_001 and index 2 gives CASHIER_PWD_003.
    return u"CASHIER_PWD_00"_s + QString::number(ACashierIndex + 1);
}

bool TPasswordRules::LoginAccepted(TAnyDB& ADB, int ACashierIndex, const QString& ATypedPassword) {
    const std::unique_ptr<TDataSet> row = ADB.DoSelect_DataSet(u"select * from t_sys"_s);
    if (!row->Active()) return false;  // an unreadable table must not let an empty password in
    const auto stored = [&row](const QString& AColumn) {
        const TField* field = row->FindField(AColumn);
        // A missing column reads as an empty password.
        return field ? field->AsString() : QString();
    };
    const QString typed = ATypedPassword.trimmed();
    // Only the typed text is trimmed. Both comparisons are case-sensitive, and the owner's
    // password is accepted for any cashier.
    return typed == stored(CashierPasswordColumn(ACashierIndex)) || typed == stored(u"BOSS_PWD"_s);
}

bool TPasswordRules::BossPasswordAccepted(const QString& ATypedPassword, const QString& ABossPwd) {
    // There is no trimming here, and "ABC" matches "abc".
    return ATypedPassword.compare(ABossPwd, Qt::CaseInsensitive) == 0;
}

bool TPasswordRules::OwnerGateOpens(const TSys& ASys, const QString& ATypedPassword) {
    return ASys.IsLoadedFromDB() && BossPasswordAccepted(ATypedPassword, ASys.BossPwd);
}

bool TPasswordRules::NewPasswordsAgree(const QString& AFirst, const QString& ASecond) {
    return AFirst.trimmed() == ASecond.trimmed();
}
