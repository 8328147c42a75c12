#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TMember;

// "个人信息": the member's telephone, document, birthday and remarks, as the card wizard and the member
// dialog show them.
class TMemberInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit TMemberInfoPage(QWidget* AParent = nullptr);

    void ShowMember(const TMember& AMember);
    void ReadInto(TMember& AMember) const;
    // The box of a t_Member column on this page; nullptr for another column.
    QWidget* BoxOfColumn(const QString& AColumn) const;

    QLineEdit* EditMobileNumber;
    QComboBox* cbIdentityCardType;
    QLineEdit* EditIdentityCardNumber;
    QDateEdit* EditMemberBirth;
    QPlainTextEdit* EditMemberRemarks;
};

class QCheckBox;

// "限期卡": a card valid only between two days ("包月", "包季", "包年"), as the card wizard and the member
// dialog show it.
class TValidityPage : public QWidget {
    Q_OBJECT
public:
    explicit TValidityPage(QWidget* AParent = nullptr);

    void ShowMember(const TMember& AMember);
    void ReadInto(TMember& AMember) const;
    // The box of a t_Member column on this page; nullptr for another column.
    QWidget* BoxOfColumn(const QString& AColumn) const;

    QCheckBox* chkIsTimeLimited;
    QDateEdit* EditBeginDateTime;
    QDateEdit* EditDeadDateTime;

private:
    void EnableDates();
};

class TSwipeCardEdit;

// A box the cashier reads but does not type into.
QLineEdit* ReadOnlyBox();
// The first page of a card wizard: APrompt, the card box and the note for a desk without a card reader.
QWidget* SwipeCardPage(const QString& APrompt, TSwipeCardEdit* ACardBox);

// Fills ACombo with the member levels, the one a new card starts on first.
void FillMemberLevelToCbo_DB(QComboBox* ACombo);
