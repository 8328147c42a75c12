/*
 * Builds the two form pages shared by the card wizard and the member dialog, plus small helpers
 * that build wizard pages. Each page copies a TMember into its boxes with ShowMember and back with
 * ReadInto. BoxOfColumn maps a t_Member column name to the box that shows it and returns nullptr
 * for any other column. ReadInto trims the one-line text boxes but keeps the remarks as typed, and
 * stores each date as the start of its day.
 */
#include "members/ui/memberinfopage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "data/anydbfirebird.h"
#include "members/member.h"
#include "members/memberprocedure.h"
#include "widgets/suggestionbox.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TMemberInfoPage::TMemberInfoPage(QWidget* AParent) : QWidget(AParent) {
    EditMobileNumber = new QLineEdit;
    cbIdentityCardType = NewSuggestionBox({u"身份证"_s, u"驾驶证"_s, u"护照"_s, u"学生证"_s});
    // Index -1 leaves the document type blank until the cashier picks or types one, instead of
    // preselecting the first of the list.
    cbIdentityCardType->setCurrentIndex(-1);
    EditIdentityCardNumber = new QLineEdit;
    EditMemberBirth = new QDateEdit;
    EditMemberBirth->setDisplayFormat(u"yyyy-MM-dd"_s);
    // 1900-01-01 stands for a birthday not entered.
    EditMemberBirth->setMinimumDate(QDate(1900, 1, 1));
    EditMemberBirth->setCalendarPopup(true);
    EditMemberRemarks = new QPlainTextEdit;
    EditMemberRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditMemberRemarks->setFixedHeight(60);
    auto* form = new QFormLayout(this);
    form->addRow(u"联系电话"_s, EditMobileNumber);
    form->addRow(u"证件类型"_s, cbIdentityCardType);
    form->addRow(u"证件号码"_s, EditIdentityCardNumber);
    form->addRow(u"生日"_s, EditMemberBirth);
    form->addRow(u"备注"_s, EditMemberRemarks);
}

void TMemberInfoPage::ShowMember(const TMember& AMember) {
    EditMobileNumber->setText(AMember.MobileNumber);
    cbIdentityCardType->setCurrentText(AMember.IdentityCardType);
    EditIdentityCardNumber->setText(AMember.IdentityCardNumber);
    EditMemberBirth->setDate(DateTimeToQDateTime(AMember.MemberBirth).date());
    EditMemberRemarks->setPlainText(AMember.Remarks);
}

void TMemberInfoPage::ReadInto(TMember& AMember) const {
    // Trimming keeps leading and trailing spaces typed into the telephone and document boxes out
    // of the member record.
    AMember.MobileNumber = EditMobileNumber->text().trimmed();
    AMember.IdentityCardType = cbIdentityCardType->currentText().trimmed();
    AMember.IdentityCardNumber = EditIdentityCardNumber->text().trimmed();
    // startOfDay gives midnight, so the stored birthday carries no time of day.
    AMember.MemberBirth = QDateTimeToDateTime(EditMemberBirth->date().startOfDay());
    // Remarks are not trimmed: the multi-line text, line breaks included, is kept as typed.
    AMember.Remarks = EditMemberRemarks->toPlainText();
}

QWidget* TMemberInfoPage::BoxOfColumn(const QString& AColumn) const {
    // The names compared are column names, as MemberRemarks for the Remarks member. The birthday
    // has no entry, so its column gives nullptr.
    const std::pair<QString, QWidget*> boxes[] = {
        {u"MobileNumber"_s, EditMobileNumber},
        {u"IdentityCardType"_s, cbIdentityCardType},
        {u"IdentityCardNumber"_s, EditIdentityCardNumber},
        {u"MemberRemarks"_s, EditMemberRemarks},
    };
    for (const auto& [column, box] : boxes) {
        // Case is ignored, so "mobilenumber" finds the telephone box as well.
        if (column.compare(AColumn, Qt::CaseInsensitive) == 0) return box;
    }
    return nullptr;
}

namespace {

// The validity dates use the birthday box's format and popup but have no minimum date.
QDateEdit* NewDateBox() {
    auto* box = new QDateEdit;
    box->setDisplayFormat(u"yyyy-MM-dd"_s);
    box->setCalendarPopup(true);
    return box;
}

}  // namespace

TValidityPage::TValidityPage(QWidget* AParent) : QWidget(AParent) {
    chkIsTimeLimited = new QCheckBox(u"限期卡（包月包季包年等）"_s);
    EditBeginDateTime = NewDateBox();
    EditDeadDateTime = NewDateBox();
    auto* form = new QFormLayout(this);
    form->addRow(chkIsTimeLimited);
    form->addRow(u"开始时间"_s, EditBeginDateTime);
    form->addRow(u"有效期至"_s, EditDeadDateTime);
    // Unchecking the box disables both dates, and checking it enables them. The call below sets
    // that state once for the unchecked start.
    connect(chkIsTimeLimited, &QCheckBox::toggled, this, &TValidityPage::EnableDates);
    EnableDates();
}

void TValidityPage::EnableDates() {
    EditBeginDateTime->setEnabled(chkIsTimeLimited->isChecked());
    EditDeadDateTime->setEnabled(chkIsTimeLimited->isChecked());
}

void TValidityPage::ShowMember(const TMember& AMember) {
    // When the flag changes, the toggled signal re-enables or disables the dates to match the
    // member shown.
    chkIsTimeLimited->setChecked(AMember.IsTimeLimited);
    EditBeginDateTime->setDate(DateTimeToQDateTime(AMember.BeginDateTime).date());
    EditDeadDateTime->setDate(DateTimeToQDateTime(AMember.EndDateTime).date());
}

void TValidityPage::ReadInto(TMember& AMember) const {
    AMember.IsTimeLimited = chkIsTimeLimited->isChecked();
    AMember.BeginDateTime = QDateTimeToDateTime(EditBeginDateTime->date().startOfDay());
    AMember.EndDateTime = QDateTimeToDateTime(EditDeadDateTime->date().startOfDay());
}

QWidget* TValidityPage::BoxOfColumn(const QString& AColumn) const {
    // Only DeadDateTime has a box here; the begin date and the flag give nullptr like any other
    // column.
    return AColumn.compare(u"DeadDateTime"_s, Qt::CaseInsensitive) == 0 ? EditDeadDateTime : nullptr;
}

void FillMemberLevelToCbo_DB(QComboBox* ACombo) {
    // Clearing first means refilling the combo never repeats a level; the levels come from the
    // global AnyDB connection.
    ACombo->clear();
    ACombo->addItems(TMemberProcedure::MemberLevelNames(*AnyDB));
}

QLineEdit* ReadOnlyBox() {
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    return box;
}

// The page puts ACardBox into its own layout, above the green note telling desks without a card
// reader to skip the step.
QWidget* SwipeCardPage(const QString& APrompt, TSwipeCardEdit* ACardBox) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* note = new QLabel(u"如果没有安装刷卡机，请直接跳到下一步"_s);
    note->setStyleSheet(u"color: green"_s);
    column->addWidget(new QLabel(APrompt));
    column->addWidget(ACardBox);
    column->addWidget(note);
    column->addStretch();
    return page;
}
