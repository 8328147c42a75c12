#include "members/cardpassword.h"

#include "members/member.h"
#include "members/memberprocedure.h"
#include "settings/passwordrules.h"

bool TCardPassword::IsSet(const TMember& ACard) {
    return !ACard.PwdMD5.isEmpty() && ACard.PwdMD5 != TMemberProcedure::GetPasswordMD5(QString());
}

bool TCardPassword::IsOpen(const TMember& ACard) const {
    return !IsSet(ACard) || FOpened.contains(ACard.MemberID);
}

bool TCardPassword::IsRefused(const TMember& ACard) const {
    return WrongEntriesLeft(ACard) <= 0;
}

int TCardPassword::WrongEntriesLeft(const TMember& ACard) const {
    return MaxWrongEntries - FWrongEntries.value(ACard.MemberID);
}

// A new password is stored trimmed, as both of its entries were compared. An empty entry never passes as
// the owner's password: a shop without one would leave every card open.
TCardPassword::TEntry TCardPassword::Enter(const TMember& ACard, const QString& ATyped) {
    if (IsOpen(ACard)) return peOpened;
    if (IsRefused(ACard)) return peRefused;
    if (TMemberProcedure::GetPasswordMD5(ATyped.trimmed()) == ACard.PwdMD5 ||
        (!ATyped.isEmpty() && TPasswordRules::OwnerGateOpens(FSys, ATyped))) {
        FOpened.insert(ACard.MemberID);
        return peOpened;
    }
    return ++FWrongEntries[ACard.MemberID] >= MaxWrongEntries ? peRefused : peWrong;
}
