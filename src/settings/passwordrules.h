#pragma once

#include <QString>
#include <QStringList>

class TAnyDB;
class TSys;

// Who may log in and pass the owner's gate. Passwords are plain text in t_Sys; the owner's password
// also logs in every cashier.
class TPasswordRules {
public:
    // The password of every log-in in a newly delivered database, named by the dialogs' notes.
    static constexpr const char16_t* FactoryPassword = u"8888";

    // The fixed cashiers, in list order.
    static QStringList CashierNames();
    // The t_Sys column holding the password of the cashier at ACashierIndex (0-based).
    static QString CashierPasswordColumn(int ACashierIndex);
    // Read from t_Sys at that moment; blanks around the typed password are ignored, case is not.
    static bool LoginAccepted(TAnyDB& ADB, int ACashierIndex, const QString& ATypedPassword);
    // As typed, but without regard to letter case.
    static bool BossPasswordAccepted(const QString& ATypedPassword, const QString& ABossPwd);
    // The owner's gate: shut to every entry while the settings were never read.
    static bool OwnerGateOpens(const TSys& ASys, const QString& ATypedPassword);
    // The two entries of a new password agree once trimmed.
    static bool NewPasswordsAgree(const QString& AFirst, const QString& ASecond);
};
