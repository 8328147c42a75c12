/*
 * Lets the cashier pick a report period and ask for the report. Choosing a preset in the combo
 * fills both dates from today's date and emits QueryRequested at once. Editing either date
 * silently switches the combo to the custom entry and waits for the query button. Signal blockers
 * keep these two reactions from setting each other off.
 */
#include "reports/ui/reportperiodbar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/clock.h"

using namespace Qt::StringLiterals;

namespace {

QDate Today() {
    // The date part of TClock::Now, so the presets follow the application's clock.
    return DateTimeToQDateTime(TClock::Now()).date();
}

QDateEdit* NewDateEdit(const QString& AName) {
    auto* edit = new QDateEdit;
    edit->setObjectName(AName);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"yyyy-MM-dd"_s);
    // Dates outside 2000–2099 cannot be entered.
    edit->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    return edit;
}

}  // namespace

TReportPeriodBar::TReportPeriodBar(QWidget* AParent) : QWidget(AParent) {
    cbPreset = new QComboBox;
    cbPreset->setObjectName(u"cbPreset"_s);
    const std::pair<QString, TReportPreset> presets[] = {
        {u"今天"_s, TReportPreset::Today},     {u"昨天"_s, TReportPreset::Yesterday},
        {u"本周"_s, TReportPreset::ThisWeek},  {u"本月"_s, TReportPreset::ThisMonth},
        {u"上月"_s, TReportPreset::LastMonth}, {u"自定义"_s, TReportPreset::Chosen}};
    // Each item carries its preset as int data, which PresetChanged reads back and ChoosePreset
    // searches for.
    for (const auto& [caption, preset] : presets) cbPreset->addItem(caption, int(preset));
    edtFrom = NewDateEdit(u"edtFrom"_s);
    edtTo = NewDateEdit(u"edtTo"_s);
    btnQuery = new QPushButton(u"查 询"_s);
    btnQuery->setObjectName(u"btnQuery"_s);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"统计范围："_s));
    row->addWidget(cbPreset);
    row->addSpacing(12);
    row->addWidget(edtFrom);
    row->addWidget(new QLabel(u"至"_s));
    row->addWidget(edtTo);
    row->addWidget(btnQuery);
    row->addStretch();

    // The dates are filled before the signals are connected, so building the bar neither queries
    // nor flips the combo. The combo's first item is already Today.
    ShowPeriod(TReportPeriod::OfPreset(TReportPreset::Today, Today()));
    connect(cbPreset, &QComboBox::currentIndexChanged, this, &TReportPeriodBar::PresetChanged);
    connect(edtFrom, &QDateEdit::dateChanged, this, &TReportPeriodBar::DateEdited);
    connect(edtTo, &QDateEdit::dateChanged, this, &TReportPeriodBar::DateEdited);
    connect(btnQuery, &QPushButton::clicked, this, &TReportPeriodBar::QueryRequested);
}

TReportPeriod TReportPeriodBar::Period() const {
    return TReportPeriod::Between(edtFrom->date(), edtTo->date());
}

void TReportPeriodBar::ShowPeriod(const TReportPeriod& APeriod) {
    // Blocked so that setting the dates does not reach DateEdited and turn the range into the
    // custom entry.
    const QSignalBlocker fromBlocker(edtFrom);
    const QSignalBlocker toBlocker(edtTo);
    edtFrom->setDate(APeriod.First);
    edtTo->setDate(APeriod.Last);
}

void TReportPeriodBar::ChoosePreset(TReportPreset APreset) {
    // A preset with no item makes findData return -1, which clears the selection. Choosing any
    // preset but Chosen runs PresetChanged, which queries at once. Re-choosing the current item
    // emits nothing.
    cbPreset->setCurrentIndex(cbPreset->findData(int(APreset)));
}

void TReportPeriodBar::PresetChanged() {
    const auto preset = TReportPreset(cbPreset->currentData().toInt());
    // The custom entry keeps whatever dates are shown and does not query.
    if (preset == TReportPreset::Chosen) return;
    ShowPeriod(TReportPeriod::OfPreset(preset, Today()));
    emit QueryRequested();
}

void TReportPeriodBar::DateEdited() {
    // Blocked so that switching to the custom entry does not go through PresetChanged.
    const QSignalBlocker blocker(cbPreset);
    ChoosePreset(TReportPreset::Chosen);
}
