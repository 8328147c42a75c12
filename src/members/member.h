#pragma once

#include <QString>
#include <QVariant>

#include "model/entities.h"

class TAnyDB;

// A member card: one row of t_Member.
class TMember : public TEntity_Member {
    ENTITY_CLASS_INFO(TMember, TEntity_Member)

    // Byte lengths of the t_Member columns the card operations write.
    static constexpr int CardCodeBytes = 20;
    static constexpr int CardNoBytes = 10;
    static constexpr int PwdBytes = 20;

    // Fill the record from the member's row (the first when several match) and return true; return false
    // and leave the record as it was when there is none. An empty card number or code, or one that its
    // column could not hold, names no card.
    bool LoadByMemberID(TAnyDB& ADB, int AMemberID);
    bool LoadByCardNo(TAnyDB& ADB, const QString& ACardNo);
    bool LoadByCardCode(TAnyDB& ADB, const QString& ACardCode);

    // The registration of this already issued card, one line each, for the boxes below.
    QString ToStrings_Existed() const;
    // Error boxes telling the cashier that the card being issued is this member's already.
    void MsgBox_ExistCardCode() const;
    void MsgBox_ExistCardNo() const;

    // One UPDATE of member AMemberID's row each, in the session's transaction (the caller ends it); true
    // when the row changed. The balance and point updates are guarded: they change nothing and return false
    // unless the row still holds the old values the caller computed the new ones from. Neither moves the
    // money of a card that is lost meanwhile (TCardState).
    static bool T_UpdateBalance(TAnyDB& ADB, int AMemberID, double ANewBalance, double AOldBalance);
    static bool T_UpdatePoint(TAnyDB& ADB, int AMemberID, int ANewPoint, int AOldPoint);
    static bool T_UpdateBalanceAndPoint(TAnyDB& ADB, int AMemberID, double ANewBalance, double AOldBalance,
                                        int ANewPoint, int AOldPoint);
    // Stores one "*" per character and the password's digest, never the password. A password longer than
    // the masked column is refused with a message to the cashier.
    static bool T_UpdatePassword(TAnyDB& ADB, int AMemberID, const QString& ANewPwd);
    static bool T_UpdateIsLost(TAnyDB& ADB, int AMemberID, bool AIsLost);
    // The member's new card, which is not lost whatever the old one was. A card code or number that its
    // column cannot hold is refused with a message to the cashier.
    static bool T_UpdateCardCode(TAnyDB& ADB, int AMemberID, const QString& ACardCode,
                                 const QString& ACardNo);

private:
    bool LoadBy(TAnyDB& ADB, const QString& ASelect, const QVariant& AKey);
    void ShowExistBox(const QString& AText) const;
};
