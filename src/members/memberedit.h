#pragma once

#include <QString>

class TAnyDB;
class TMember;

// The checks and writes of the windows that issue a card or change a member's data. A refusal is told to
// the cashier through the message sink; the check then names the column whose box takes the focus.
class TMemberEdit {
public:
    // Whether a card code or number is free for member AOwnMemberID (0 for a card not yet issued). When
    // another member holds it, the box naming that member is shown and the result is false.
    static bool CardCodeIsFree(TAnyDB& ADB, const QString& ACardCode, int AOwnMemberID);
    static bool CardNoIsFree(TAnyDB& ADB, const QString& ACardNo, int AOwnMemberID);

    // A magnetic card's code is its printed number: the code when it is an integer above 0, else empty.
    static QString CardNoOfSwipedCode(const QString& ACardCode);

    // The first text of AMember that its column cannot hold, or a time limit ending before it begins, told to
    // the cashier; the column, or empty when every entry fits.
    static QString RefusedText(const TMember& AMember);

    // Before a new card is written: the card number (at most 9 characters, not empty, free), then the
    // texts. The column of the refused box, or empty.
    static QString RefusedNewCard(TAnyDB& ADB, const TMember& AMember);
    // Gives the card a new MemberID and writes it in one unit of work. On failure it is rolled back, the
    // database's reason is told to the cashier and AMember keeps MemberID 0.
    static bool InsertNewCard(TAnyDB& ADB, TMember& AMember);

    // Before a member's changes are written: the card code must be free, then the texts.
    static QString RefusedChange(TAnyDB& ADB, const TMember& AMember);
    // Writes what the member dialog edits. Balance, points and the password are not among them: another
    // workstation may have changed them since the dialog read the row.
    static bool UpdateMemberData(TAnyDB& ADB, const TMember& AMember);

    static constexpr int MaxNewCardNoLength = 9;
};
