#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class TMember;
class TSys;

// The consumption password a member may give their card. A dialog asks for it before the card pays at
// checkout, before money is deducted and before the password is changed; the owner's password opens any
// card, for a member who forgot theirs. One object serves one dialog: three wrong entries there refuse the
// card for as long as the dialog lives.
class TCardPassword {
public:
    enum TEntry { peOpened, peWrong, peRefused };
    static constexpr int MaxWrongEntries = 3;

    explicit TCardPassword(const TSys& ASys) : FSys(ASys) {}

    // The member chose a password. An empty one, which a change of password lets a member choose, is none.
    static bool IsSet(const TMember& ACard);
    // Nothing to ask: the card has no password or was opened in this dialog.
    bool IsOpen(const TMember& ACard) const;
    // Three wrong entries were made for the card in this dialog.
    bool IsRefused(const TMember& ACard) const;
    int WrongEntriesLeft(const TMember& ACard) const;
    // One entry: it opens the card when its digest, made as the stored one was made, is the card's, or when
    // it is the owner's password.
    TEntry Enter(const TMember& ACard, const QString& ATyped);

private:
    const TSys& FSys;
    QSet<int> FOpened;              // member IDs
    QHash<int, int> FWrongEntries;  // by member ID
};
