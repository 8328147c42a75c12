/*
 * Edits member levels on the base edit form. A detail page binds the level name and four rates to
 * the row's fields, and a side panel keeps the level's special rates per service or goods type in
 * FSpecialDiscountList. ShowDetailPanel loads that list from the row's SPECIALDISCOUNTTEXTS text.
 * The add, modify and delete buttons change only the list and redraw it. StoreEntries writes the
 * list back as text after confirming unusual rates. The grid shows only the name and two
 * calculated columns that pair each kind of rate. Deleting a level is refused while member cards
 * carry it.
 */
#include "members/ui/editmemberlevel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/columntext.h"
#include "members/levelrates.h"
#include "members/memberprocedure.h"
#include "members/ui/dlgspecialdiscount.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"
#include "widgets/noskinlabel.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {

// The order matters: CreateDetailControls matches its boxes to these fields by index, and even
// indices are the with-money rates, odd ones the without-money rates.
const QStringList RateFields = {u"SERVICEDISCOUNT1"_s, u"SERVICEDISCOUNT2"_s, u"GOODSDISCOUNT1"_s,
                                u"GOODSDISCOUNT2"_s};
const QString WithMoney = u"卡里有钱时的折扣率"_s;
const QString WithoutMoney = u"卡里没钱时的折扣率"_s;

// For example, rates 0.9 and 0.85 give "0.90 / 0.85".
QString RatesText(double ARate1, double ARate2) {
    return Format(u"%.2f / %.2f"_s, {ARate1, ARate2});
}

}  // namespace

TEditMemberLevel::TEditMemberLevel(QWidget* AParent)
    : TBaseEditForm(u"会员级别"_s, u"T_MEMBER_LEVEL"_s,
                    {u"MEMBERLEVELNAME"_s, u"SERVICEDISCOUNT1"_s, u"SERVICEDISCOUNT2"_s, u"GOODSDISCOUNT1"_s,
                     u"GOODSDISCOUNT2"_s, u"SPECIALDISCOUNTTEXTS"_s},
                    u"MEMBERLEVELNAME"_s, AParent) {
    setObjectName(u"EditMemberLevel"_s);
    // Controls are built before the table opens. The calculated columns come after it, because
    // AddCalculatedColumns works on the open dataset's fields and returns at once if it is not
    // active.
    CreateDetailControls();
    // The type menu is filled once, here, so service or goods types added later appear only when
    // the form is created again.
    BuildTypeMenu();
    OpenTable(u"select * from T_MEMBER_LEVEL order by ServiceDiscount1 DESC,ServiceDiscount1 DESC"_s);
    AddCalculatedColumns();
}

QComboBox* TEditMemberLevel::NewRateBox() {
    return NewSuggestionBox({u"1.00"_s, u"0.90"_s, u"0.80"_s, u"0.70"_s});
}

void TEditMemberLevel::CreateDetailControls() {
    cboMemberLevelName = NewSuggestionBox({u"普通会员"_s, u"高级会员"_s, u"VIP会员"_s, u"铜牌会员"_s,
                                           u"银牌会员"_s, u"金牌会员"_s, u"包年卡"_s});
    cboServiceDiscount1 = NewRateBox();
    cboServiceDiscount2 = NewRateBox();
    cboGoodsDiscount1 = NewRateBox();
    cboGoodsDiscount2 = NewRateBox();

    auto* nameGroup = new QGroupBox(u"会员级别"_s);
    auto* nameGrid = new QGridLayout(nameGroup);
    AddDetailRow(nameGrid, u"会员级别名称"_s, cboMemberLevelName);

    auto* rates = new QVBoxLayout;
    rates->addWidget(nameGroup);
    rates->addWidget(NewRateGroup(u"服务费折扣率"_s, cboServiceDiscount1, cboServiceDiscount2));
    rates->addWidget(NewRateGroup(u"商品费折扣率"_s, cboGoodsDiscount1, cboGoodsDiscount2));
    rates->addStretch();
    auto* page = new QHBoxLayout(SheetDetail);
    page->addLayout(rates);
    page->addWidget(NewSpecialDiscountPanel());

    Bindings().BindText(cboMemberLevelName, u"MEMBERLEVELNAME"_s, u"会员级别名称"_s);
    const QList<QComboBox*> boxes = {cboServiceDiscount1, cboServiceDiscount2, cboGoodsDiscount1,
                                     cboGoodsDiscount2};
    // Index i picks both field and caption: 0 is SERVICEDISCOUNT1 with money, 1 is
    // SERVICEDISCOUNT2 without, 2 is GOODSDISCOUNT1 with, and 3 is GOODSDISCOUNT2 without. Each is
    // read through TLevelRates::ReadRate and shown with two decimals.
    for (int i = 0; i < boxes.size(); ++i)
        Bindings().BindNumber(boxes[i], RateFields[i], i % 2 == 0 ? WithMoney : WithoutMoney,
                              &TLevelRates::ReadRate, u"%.2f"_s);
    SetKeyEdit(cboMemberLevelName);
}

QWidget* TEditMemberLevel::NewRateGroup(const QString& ATitle, QComboBox* AWithMoney, QComboBox* AWithout) {
    auto* group = new QGroupBox(ATitle);
    auto* grid = new QGridLayout(group);
    AddDetailRow(grid, WithMoney, AWithMoney);
    AddDetailRow(grid, WithoutMoney, AWithout);
    // The legend spans both rate rows in the third column.
    grid->addWidget(
        new TNoSkinLabel(
            u"1.00表示不打折\r\n0.90表示打9折\r\n0.80表示打8折\r\n0.70表示打7折\r\n0.00表示免费"_s),
        0, 2, 2, 1);
    return group;
}

QWidget* TEditMemberLevel::NewSpecialDiscountPanel() {
    lvSpecialDiscount = new QTreeWidget;
    lvSpecialDiscount->setRootIsDecorated(false);
    lvSpecialDiscount->setHeaderLabels({u"特殊类别"_s, u"特殊折扣"_s});
    lvSpecialDiscount->header()->resizeSection(0, 150);
    lvSpecialDiscount->setMinimumWidth(260);
    btnSpecialAdd = new QPushButton(u"增加"_s);
    btnSpecialModify = new QPushButton(u"修改"_s);
    btnSpecialDelete = new QPushButton(u"删除"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnSpecialAdd, btnSpecialModify, btnSpecialDelete}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lvSpecialDiscount);
    column->addLayout(buttons);
    connect(btnSpecialAdd, &QPushButton::clicked, this, &TEditMemberLevel::btnSpecialAddClick);
    connect(btnSpecialModify, &QPushButton::clicked, this, &TEditMemberLevel::btnSpecialModifyClick);
    connect(lvSpecialDiscount, &QTreeWidget::itemDoubleClicked, this,
            &TEditMemberLevel::btnSpecialModifyClick);
    connect(btnSpecialDelete, &QPushButton::clicked, this, &TEditMemberLevel::btnSpecialDeleteClick);
    return panel;
}

void TEditMemberLevel::AddCalculatedColumns() {
    if (!DataSetMain.Active()) return;
    // Every field is hidden first, so the grid shows only the name and the two calculated columns
    // added below. The raw rates still get the "0.00" format although hidden.
    for (TField* field : DataSetMain.Fields()) field->Visible = false;
    TField* name = DataSetMain.FieldByName(u"MEMBERLEVELNAME"_s);
    name->Visible = true;
    name->DisplayLabel = u"会员级别"_s;
    name->DisplayWidth = 12;
    for (const QString& rate : RateFields) DataSetMain.FieldByName(rate)->DisplayFormat = u"0.00"_s;
    const std::pair<QString, QString> columns[] = {
        {u"Calc_ServiceDiscount"_s, u"服务费折扣率(卡里有钱/没钱)"_s},
        {u"Calc_GoodsDiscount"_s, u"商品费折扣率(卡里有钱/没钱)"_s}};
    for (const auto& [fieldName, caption] : columns) {
        // Calculated string fields of 20 characters are enough for text such as "0.90 / 0.80",
        // which has 11.
        TField* field = DataSetMain.AddField(fieldName, TFieldType::ftString, 20, TFieldKind::fkCalculated);
        field->DisplayLabel = caption;
        field->Alignment = TAlignment::taCenter;
        field->DisplayWidth = 28;
    }
    // Runs per record and reads that record's stored rates; for example 1.0 and 0.9 show as "1.00
    // / 0.90".
    DataSetMain.SetOnCalcFields([](TDataSet& ADataSet) {
        const auto rate = [&ADataSet](const QString& AName) {
            return ADataSet.FieldByName(AName)->AsFloat();
        };
        ADataSet.FieldByName(u"Calc_ServiceDiscount"_s)
            ->SetValue(RatesText(rate(u"SERVICEDISCOUNT1"_s), rate(u"SERVICEDISCOUNT2"_s)));
        ADataSet.FieldByName(u"Calc_GoodsDiscount"_s)
            ->SetValue(RatesText(rate(u"GOODSDISCOUNT1"_s), rate(u"GOODSDISCOUNT2"_s)));
    });
}

void TEditMemberLevel::BuildTypeMenu() {
    PopupMenuType = new QMenu(this);
    // Each distinct type becomes an entry whose text is the prefix followed by the type. That full
    // text, read from the action when it is triggered, is the name the special discount gets and
    // the name Find_ByKindName compares against.
    const auto addTypes = [this](const QString& ASQL, const QString& APrefix) {
        for (const QString& type : AnyDB->DoSelect_StringList(ASQL)) {
            // Empty types are skipped, so no entry is the bare prefix alone.
            if (type.isEmpty()) continue;
            QAction* action = PopupMenuType->addAction(APrefix + type);
            connect(action, &QAction::triggered, this,
                    [this, action] { AddSpecialDiscount(action->text()); });
        }
    };
    addTypes(u"select distinct ServiceType from t_Service order by ServiceType"_s, u"服务\\"_s);
    PopupMenuType->addSeparator();
    addTypes(u"select distinct GoodsType from t_Goods order by GoodsType"_s, u"商品\\"_s);
}

void TEditMemberLevel::ShowDetailPanel(TEditCommand AEditCommand) {
    TBaseEditForm::ShowDetailPanel(AEditCommand);
    // The list is cleared on every opening, so an added row starts with no special rates and a
    // modified one shows only what its own row holds.
    FSpecialDiscountList.Clear();
    if (AEditCommand == TEditCommand::ecModify)
        FSpecialDiscountList.SetDiscountTexts(DataSetMain.FieldByName(u"SPECIALDISCOUNTTEXTS"_s)->AsString());
    // -1 leaves no row current.
    DisplaySpecialDiscounts(-1);
}

void TEditMemberLevel::NewRowDefaults() {
    // New levels start at 1.0 for all four rates, which the legend reads as no discount.
    for (const QString& rate : RateFields) DataSetMain.FieldByName(rate)->SetValue(1.0);
}

bool TEditMemberLevel::Confirmed(const QString& AQuestion, const QString& ACaption) {
    // An empty question means nothing unusual was found, and it passes without asking; otherwise
    // only Yes lets the store go on.
    return AQuestion.isEmpty() || MsgBox->Show(this, AQuestion, MB_ICONERROR | MB_YESNO, ACaption) == IDYES;
}

bool TEditMemberLevel::StoreEntries() {
    // The base stores the bound fields first, so the rates read next are the ones just typed.
    if (!TBaseEditForm::StoreEntries()) return false;
    QList<double> rates;
    for (const QString& rate : RateFields) rates << DataSetMain.FieldByName(rate)->AsFloat();
    // The range question is asked before the free one. A No to either returns false before
    // SPECIALDISCOUNTTEXTS is touched.
    if (!Confirmed(TLevelRates::OutOfRangeQuestion(rates), u"折扣率设置错误！"_s) ||
        !Confirmed(TLevelRates::FreeQuestion(rates), u"折扣率！"_s))
        return false;
    TField* texts = DataSetMain.FieldByName(u"SPECIALDISCOUNTTEXTS"_s);
    const QString discountTexts = FSpecialDiscountList.DiscountTexts();
    // The special rates are joined into one text and checked against the column's size, so a list
    // too long for the field is refused with a message rather than written.
    const QString refusal = ColumnTextRefusal(u"特殊折扣"_s, discountTexts, texts->Size());
    if (!refusal.isEmpty()) {
        MsgBox->Show(this, refusal, MB_ICONERROR, QString());
        return false;
    }
    texts->SetValue(discountTexts);
    return true;
}

void TEditMemberLevel::btnDeleteClick() {
    // There is nothing to delete on a closed or empty table.
    if (!DataSetMain.Active() || DataSetMain.IsEmpty()) return;
    const QString name = DataSetMain.FieldByName(u"MEMBERLEVELNAME"_s)->AsString();
    // Cards are looked up by the level's name. If even one card carries it, the refusal lists the
    // card numbers and the row stays.
    const QStringList cardNos = TMemberProcedure::GetMemberCardNosByMemberLevelName(*AnyDB, name);
    if (cardNos.isEmpty()) {
        TBaseEditForm::btnDeleteClick();
        return;
    }
    MsgBox->Show(this, TLevelRates::InUseRefusal(name, cardNos), MB_ICONERROR, QString());
}

void TEditMemberLevel::btnSpecialAddClick() {
    // Types that already have a special rate are disabled, so each type is in the list at most
    // once; separators are left alone.
    for (QAction* action : PopupMenuType->actions()) {
        if (!action->isSeparator()) action->setEnabled(!FSpecialDiscountList.Find_ByKindName(action->text()));
    }
    // The menu opens just below the button, at its left edge.
    PopupMenuType->popup(btnSpecialAdd->mapToGlobal(QPoint(0, btnSpecialAdd->height())));
}

void TEditMemberLevel::AddSpecialDiscount(const QString& ATypeKindName) {
    TDlgSpecialDiscount dialog(this);
    dialog.Init(ATypeKindName, 1, 1);
    // Cancel adds nothing; a new entry starts at 1 and 1.
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return;
    // The entry goes at the end of the list, and that last row is selected after the redraw.
    TSpecialDiscount* discount = FSpecialDiscountList.AddNew();
    discount->SetTypeKindName(ATypeKindName);
    discount->Discount1 = dialog.Discount1();
    discount->Discount2 = dialog.Discount2();
    DisplaySpecialDiscounts(FSpecialDiscountList.Count() - 1);
}

void TEditMemberLevel::btnSpecialModifyClick() {
    if (FSpecialDiscountList.IsEmpty()) return;
    // With nothing selected, the button edits the first entry and makes it current.
    int row = lvSpecialDiscount->indexOfTopLevelItem(lvSpecialDiscount->currentItem());
    if (row < 0) {
        row = 0;
        lvSpecialDiscount->setCurrentItem(lvSpecialDiscount->topLevelItem(0));
    }
    TSpecialDiscount* discount = FSpecialDiscountList[row];
    TDlgSpecialDiscount dialog(this);
    dialog.Init(discount->TypeKindName(), discount->Discount1, discount->Discount2);
    // The entry changes in place only on OK, and nothing reaches the table row until StoreEntries.
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return;
    discount->Discount1 = dialog.Discount1();
    discount->Discount2 = dialog.Discount2();
    DisplaySpecialDiscounts(row);
}

void TEditMemberLevel::btnSpecialDeleteClick() {
    const int row = lvSpecialDiscount->indexOfTopLevelItem(lvSpecialDiscount->currentItem());
    if (row < 0) {
        TProcedure::ShowHintText(lvSpecialDiscount, u"请选择要删除的项目"_s, MB_ICONWARNING);
        return;
    }
    FSpecialDiscountList.Delete(row);
    // The row that moves into the deleted place becomes current. For example, deleting row 2 of 3
    // selects min(2, 1) = 1, the new last row, and emptying the list gives -1, so no row is
    // current.
    DisplaySpecialDiscounts(qMin(row, FSpecialDiscountList.Count() - 1));
}

void TEditMemberLevel::DisplaySpecialDiscounts(int ASelectedRow) {
    // The tree is rebuilt from the list every time, so tree row i always matches list entry i,
    // which modify and delete rely on.
    lvSpecialDiscount->clear();
    for (const auto& discount : FSpecialDiscountList) {
        new QTreeWidgetItem(lvSpecialDiscount,
                            {discount->TypeKindName(), RatesText(discount->Discount1, discount->Discount2)});
    }
    if (ASelectedRow >= 0) lvSpecialDiscount->setCurrentItem(lvSpecialDiscount->topLevelItem(ASelectedRow));
}
