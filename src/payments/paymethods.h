#pragma once

#include <QList>
#include <QString>

class TAnyDB;

// A way the part of a bill or a recharge not taken from a member's card is paid.
struct TPayMethod {
    int MethodID = 0;
    QString MethodName;
    bool Hidden = false;
};

// The shop's payment methods in the order the cashier picks them. Cash is the first, is counted in the
// drawer and can never be hidden; the owner renames, hides and adds the others. What was paid keeps its
// method's key, so that a renamed method keeps its past takings.
class TPayMethodList {
public:
    static constexpr int CashID = 1;
    // The share a member's card paid, recorded beside the methods for the shift's summary.
    static constexpr int CardID = 0;
    static constexpr int MaxNameBytes = 20;
    static inline const QString NameBox = QStringLiteral("支付方式名称");

    // The five methods every shop starts with.
    TPayMethodList();
    explicit TPayMethodList(const QList<TPayMethod>& AMethods) : FMethods(AMethods) {}

    // Writes the starting methods when the table holds none, and commits; false when the database refused.
    static bool AddStartingMethods(TAnyDB& ADB);
    // Reads the methods; a table still empty reads as the starting methods. False (the list unchanged)
    // when the read failed.
    bool LoadFromDB(TAnyDB& ADB);

    const QList<TPayMethod>& All() const { return FMethods; }
    // The methods the cashier may choose, in their order.
    QList<TPayMethod> Shown() const;
    const TPayMethod* Find(int AMethodID) const;
    bool IsShown(int AMethodID) const;
    // The method's name as it is now; "会员卡" for the card's share, and the key for a method the list lacks.
    QString NameOf(int AMethodID) const;

    // The owner's changes, each committed at once; the refusal for the owner, naming the box, or empty when
    // it was saved. The list follows what was saved.
    QString Rename(TAnyDB& ADB, int AMethodID, const QString& AName);
    QString SetHidden(TAnyDB& ADB, int AMethodID, bool AHidden);
    QString Add(TAnyDB& ADB, const QString& AName);

private:
    QString NameRefusal(int AMethodID, const QString& AName) const;
    QString Saved(TAnyDB& ADB, bool AWritten);

    QList<TPayMethod> FMethods;
};
