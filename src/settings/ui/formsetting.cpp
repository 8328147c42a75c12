/*
 * The settings window over the single t_Sys row. Each page builder creates its boxes and registers
 * them in FBindings against a column; OpenRow loads those values and btnOKClick stores them back.
 * Password boxes are read-only and skip the bindings: OpenRow fills them from the column in their
 * "field" property, and InputPassword writes a new password straight into the row. Top-up rules
 * live in FPutMoneyRuleList, which is loaded from the PUTMONEY_RULE text and written back on OK
 * after a length check. The row stays in edit from OpenRow until OK saves it or reject cancels it.
 */
#include "settings/ui/formsetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/columntext.h"
#include "widgets/basedlg.h"
#include "widgets/launcher.h"
#include "widgets/msgbox.h"
#include "widgets/noskinlabel.h"
#include "widgets/procedure.h"
#include "widgets/suggestionbox.h"

using namespace Qt::StringLiterals;

namespace {

const QString PutMoneyRuleField = u"PUTMONEY_RULE"_s;

QWidget* NewPage(QLayout* AContents) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addLayout(AContents);
    column->addStretch();
    return page;
}

// A row of label, box and what follows it.
void AddRow(QGridLayout* AGrid, const QString& ALabel, QWidget* ABox, QWidget* AAfter = nullptr) {
    // Appends at the grid's next row, and column 2 stays empty when AAfter is null.
    const int row = AGrid->rowCount();
    AGrid->addWidget(new QLabel(ALabel), row, 0);
    AGrid->addWidget(ABox, row, 1);
    if (AAfter) AGrid->addWidget(AAfter, row, 2);
}

}  // namespace

// FRow is tied to the global database before the pages are built. OpenRow comes last because it
// loads values into the boxes and bindings that the pages create.
TFormSetting::TFormSetting(QWidget* AParent) : TBaseDlgSetting(AParent), FRow(*AnyDB) {
    setObjectName(u"FormSetting"_s);
    setWindowTitle(u"总设置"_s);
    PageControlMain->addTab(NewShopPage(), u"店铺信息"_s);
    PageControlMain->addTab(NewPasswordPage(), u"老板、收银员密码"_s);
    PageControlMain->addTab(NewDeductPage(), u"会员卡内扣钱"_s);
    PageControlMain->addTab(NewPutMoneyRulePage(), u"会员充值规则"_s);
    PageControlMain->addTab(NewPointRulePage(), u"会员积分规则"_s);
    PageControlMain->addTab(NewPrinterPage(), u"打印机"_s);
    PageControlMain->addTab(NewBackupPage(), u"定时备份"_s);
    BuildPageTree();
    TProcedure::FillPrintersToCbo(cboPrinterName);
    OpenRow();
}

QWidget* TFormSetting::NewShopPage() {
    EditClubName = new QLineEdit;
    EditClubAddr = new QLineEdit;
    EditClubTel = new QLineEdit;
    auto* grid = new QGridLayout;
    AddRow(grid, u"场所名称"_s, EditClubName);
    AddRow(grid, u"场所地址"_s, EditClubAddr);
    AddRow(grid, u"场所电话"_s, EditClubTel);
    FBindings.BindText(EditClubName, u"CLUB_NAME"_s, u"场所名称"_s);
    FBindings.BindText(EditClubAddr, u"CLUB_ADDR"_s, u"场所地址"_s);
    FBindings.BindText(EditClubTel, u"CLUB_TEL"_s, u"场所电话"_s);
    return NewPage(grid);
}

QLineEdit* TFormSetting::NewPasswordBox(QPushButton*& AButton, const QString& AField) {
    auto* box = new QLineEdit;
    box->setEchoMode(QLineEdit::Password);
    box->setReadOnly(true);
    // The column name travels with the box and is read by OpenRow and by the button's handler.
    box->setProperty("field", AField);
    // The button is handed back through AButton so that the caller can pair it with its box.
    AButton = NewActionButton(u"输入密码"_s);
    return box;
}

QWidget* TFormSetting::NewPasswordPage() {
    EditBossPwd = NewPasswordBox(btnInputPwdBoss, u"BOSS_PWD"_s);
    EditCashierPwd1 = NewPasswordBox(btnInputPwd1, u"CASHIER_PWD_001"_s);
    EditCashierPwd2 = NewPasswordBox(btnInputPwd2, u"CASHIER_PWD_002"_s);
    EditCashierPwd3 = NewPasswordBox(btnInputPwd3, u"CASHIER_PWD_003"_s);
    const std::tuple<QString, QLineEdit*, QPushButton*> rows[] = {
        {u"老板密码"_s, EditBossPwd, btnInputPwdBoss},
        {u"收银员001密码"_s, EditCashierPwd1, btnInputPwd1},
        {u"收银员002密码"_s, EditCashierPwd2, btnInputPwd2},
        {u"收银员003密码"_s, EditCashierPwd3, btnInputPwd3}};
    auto* grid = new QGridLayout;
    for (const auto& [label, box, button] : rows) {
        AddRow(grid, label, box, button);
        // Box and label are captured per row, and the field is read from the box when the button
        // is clicked.
        connect(button, &QPushButton::clicked, this,
                [this, box, label] { InputPassword(box, box->property("field").toString(), label); });
    }
    return NewPage(grid);
}

QWidget* TFormSetting::NewDeductPage() {
    cbxAllowDeductServiceMoney = new QCheckBox(u"会员刷卡结账时，从卡内扣除服务费\n"_s);
    cbxAllowDeductGoodsMoney = new QCheckBox(u"会员刷卡结账时，从卡内扣除商品费"_s);
    FBindings.BindFlag(cbxAllowDeductServiceMoney, u"ALLOW_DEDUCT_SERVICE_MONEY"_s);
    FBindings.BindFlag(cbxAllowDeductGoodsMoney, u"ALLOW_DEDUCT_GOODS_MONEY"_s);
    auto* column = new QVBoxLayout;
    column->addWidget(cbxAllowDeductServiceMoney);
    column->addWidget(cbxAllowDeductGoodsMoney);
    return NewPage(column);
}

QWidget* TFormSetting::NewPutMoneyRulePage() {
    cbxPutMoneyRuleUsed = new QCheckBox(u"启用赠送规则（如充100送10）"_s);
    FBindings.BindFlag(cbxPutMoneyRuleUsed, u"PUTMONEY_RULE_USED"_s);
    lvPutRule = new QTreeWidget;
    lvPutRule->setRootIsDecorated(false);
    lvPutRule->setHeaderLabels({u" 充xxx送xx"_s, u"实际存入"_s, u"赠送幅度"_s});
    for (const auto& [column, width] : {std::pair{0, 150}, {1, 100}, {2, 100}})
        lvPutRule->header()->resizeSection(column, width);
    // Rules are changed only through the rule dialog, never by editing in the list.
    lvPutRule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnRuleAdd = NewActionButton(u"增加"_s);
    btnRuleModify = NewActionButton(u"修改"_s);
    btnRuleDelete = NewActionButton(u"删除"_s);
    for (QPushButton* button : {btnRuleAdd, btnRuleModify, btnRuleDelete}) button->setFlat(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRuleAdd);
    buttons->addWidget(btnRuleModify);
    buttons->addWidget(btnRuleDelete);
    buttons->addStretch();
    grpPutMoneyRule = new QGroupBox;
    auto* group = new QVBoxLayout(grpPutMoneyRule);
    group->addWidget(lvPutRule);
    group->addLayout(buttons);
    auto* column = new QVBoxLayout;
    column->addWidget(cbxPutMoneyRuleUsed);
    column->addWidget(grpPutMoneyRule);
    // clicked comes only from the user, not from setChecked, so OpenRow sets each group's first
    // visibility itself.
    connect(cbxPutMoneyRuleUsed, &QCheckBox::clicked, this,
            [this](bool AChecked) { ShowContents(grpPutMoneyRule, AChecked); });
    connect(btnRuleAdd, &QPushButton::clicked, this, &TFormSetting::btnRuleAddClick);
    connect(btnRuleModify, &QPushButton::clicked, this, &TFormSetting::btnRuleModifyClick);
    connect(btnRuleDelete, &QPushButton::clicked, this, &TFormSetting::btnRuleDeleteClick);
    // A double-click edits the rule it lands on, which is the current one by then.
    connect(lvPutRule, &QTreeWidget::itemDoubleClicked, this, &TFormSetting::btnRuleModifyClick);
    return NewPage(column);
}

QLineEdit* TFormSetting::NewWholeNumberBox(const QString& AField, const QString& ALabel, int AMax) {
    auto* box = new QLineEdit;
    // Values are shown with %g, so a stored 35 reads "35" with no decimals. The reader refuses
    // anything that is not a whole number from 0 to AMax.
    FBindings.BindNumber(
        box, AField, ALabel,
        [AMax](const QString& AText, const QString& ABoxName) {
            return TSettingRow::ReadWholeNumber(AText, ABoxName, AMax);
        },
        u"%g"_s);
    return box;
}

QWidget* TFormSetting::NewPointRulePage() {
    cbxPointRuleUsed = new QCheckBox(u"启用积分规则"_s);
    FBindings.BindFlag(cbxPointRuleUsed, u"POINT_RULE_USED"_s);
    EditPointQtyWhenPutMoney =
        NewWholeNumberBox(u"POINT_QTY_WHEN_PUTMONEY"_s, u"充值时积分"_s, TSettingRow::MaxPointsPerYuan);
    EditPointQtyWhenCheckout =
        NewWholeNumberBox(u"POINT_QTY_WHEN_CHECKOUT"_s, u"消费时积分"_s, TSettingRow::MaxPointsPerYuan);
    grpPointRule = new QGroupBox;
    auto* grid = new QGridLayout(grpPointRule);
    AddRow(grid, u"充值时积分：会员每充值1元，赠送"_s, EditPointQtyWhenPutMoney, new QLabel(u"点积分"_s));
    AddRow(grid, u"消费时积分：会员每消费1元，赠送"_s, EditPointQtyWhenCheckout, new QLabel(u"点积分"_s));
    // The note spans all three columns of its own row.
    grid->addWidget(new TNoSkinLabel(u"注：充值积分和消费积分一般只设置其中一项，0表示不积分 "_s),
                    grid->rowCount(), 0, 1, 3);
    auto* column = new QVBoxLayout;
    column->addWidget(cbxPointRuleUsed);
    column->addWidget(grpPointRule);
    connect(cbxPointRuleUsed, &QCheckBox::clicked, this,
            [this](bool AChecked) { ShowContents(grpPointRule, AChecked); });
    return NewPage(column);
}

QWidget* TFormSetting::NewPrinterPage() {
    cboPrinterName = NewSuggestionBox({});
    cboPrinterName->setMaxVisibleItems(20);
    FBindings.BindText(cboPrinterName, u"PRINTER_NAME"_s, u"小票打印机名称"_s);
    EditPaperWidth = NewWholeNumberBox(u"PAPER_WIDTH"_s, u"打印纸张宽度"_s, TSettingRow::MaxPaperWidth);
    EditPaperTop = NewWholeNumberBox(u"PAPER_TOP"_s, u"顶部空行"_s, TSettingRow::MaxPaperLines);
    EditPaperBottom = NewWholeNumberBox(u"PAPER_BOTTOM"_s, u"尾部空行"_s, TSettingRow::MaxPaperLines);
    auto* paper = new QGroupBox(u"打印参数"_s);
    auto* grid = new QGridLayout(paper);
    AddRow(grid, u"小票打印机名称"_s, cboPrinterName);
    AddRow(grid, u"打印纸张宽度"_s, EditPaperWidth, new TNoSkinLabel(u"默认为35"_s));
    AddRow(grid, u"顶部空行"_s, EditPaperTop, new TNoSkinLabel(u"默认为1"_s));
    AddRow(grid, u"尾部空行"_s, EditPaperBottom, new TNoSkinLabel(u"默认为1"_s));
    cbxIsPrintCheckOut = new QCheckBox(u"结账时自动打印消费清单"_s);
    // Both boxes stand for the one setting, so each shows what the other was set to.
    cbxIsPrintPutMoney = new QCheckBox(u"会员充值时自动打印充值小票"_s);
    // Only the first box is bound, and the second follows it through the pair of toggled
    // connections.
    FBindings.BindFlag(cbxIsPrintCheckOut, u"IS_PRINT_CHECKOUT"_s);
    // There is no loop, because setChecked to a state a box already has emits no toggled.
    connect(cbxIsPrintCheckOut, &QCheckBox::toggled, cbxIsPrintPutMoney, &QCheckBox::setChecked);
    connect(cbxIsPrintPutMoney, &QCheckBox::toggled, cbxIsPrintCheckOut, &QCheckBox::setChecked);
    auto* print = new QGroupBox(u"打印小票"_s);
    auto* printColumn = new QVBoxLayout(print);
    printColumn->addWidget(cbxIsPrintCheckOut);
    printColumn->addWidget(cbxIsPrintPutMoney);
    auto* column = new QVBoxLayout;
    column->addWidget(paper);
    column->addWidget(print);
    return NewPage(column);
}

QWidget* TFormSetting::NewBackupPage() {
    cboBackupInterval = NewSuggestionBox({u"10"_s, u"20"_s, u"30"_s, u"60"_s});
    FBindings.BindNumber(
        cboBackupInterval, u"BACKUP_INTERVAL_MINUTES"_s, u"数据库定时备份间隔"_s,
        [](const QString& AText, const QString& ABoxName) {
            // At most 24 × 60 = 1440 minutes, and 0 turns timed backup off, as the note says.
            return TSettingRow::ReadWholeNumber(AText, ABoxName, TSettingRow::MaxBackupIntervalMinutes);
        },
        u"%g"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"数据库定时备份间隔："_s));
    row->addWidget(cboBackupInterval);
    row->addWidget(new QLabel(u"分钟"_s));
    row->addStretch();
    auto* column = new QVBoxLayout;
    column->addLayout(row);
    column->addWidget(new TNoSkinLabel(u"注：0表示不定时备份"_s));
    return NewPage(column);
}

void TFormSetting::OpenRow() {
    // When the row cannot be opened, the boxes stay empty and the row stays inactive, so OK does
    // nothing.
    if (!FRow.Open()) {
        MsgBox->Show(this, u"设置数据没有打开。\r\n"_s + AnyDB->LastErrorExplained(), MB_ICONERROR,
                     QString());
        return;
    }
    TLiveDataSet& row = FRow.DataSet();
    FBindings.Load(row);
    // The password boxes are filled outside the bindings, from the column named in each box's
    // field property.
    for (QLineEdit* box : {EditBossPwd, EditCashierPwd1, EditCashierPwd2, EditCashierPwd3})
        box->setText(row.FieldByName(box->property("field").toString())->AsString());
    FPutMoneyRuleList.SetAllRules(row.FieldByName(PutMoneyRuleField)->AsString());
    DisplayRules();
    // Load sets the check boxes without emitting clicked, so each group's visibility is set here.
    ShowContents(grpPutMoneyRule, cbxPutMoneyRuleUsed->isChecked());
    ShowContents(grpPointRule, cbxPointRuleUsed->isChecked());
}

void TFormSetting::ShowContents(QGroupBox* AGroup, bool AVisible) {
    // Only the direct children are hidden, so the group itself and its frame stay visible.
    for (QWidget* child : AGroup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setVisible(AVisible);
}

void TFormSetting::InputPassword(QLineEdit* ABox, const QString& AField, const QString& ALabel) {
    QString password;
    // Cancelling either entry leaves both the field and the box untouched.
    if (!TLauncher::Instance().InputNewPassword_Twice(password)) return;
    TField* field = FRow.DataSet().FieldByName(AField);
    // The password is refused when it does not fit the column's size, and then neither the field
    // nor the box changes.
    const QString refusal = ColumnTextRefusal(ALabel, password, field->Size());
    if (!refusal.isEmpty()) {
        MsgBox->Show(this, refusal, MB_ICONERROR, QString());
        return;
    }
    // Written into the row now, and stored only when OK saves the row.
    field->SetValue(password);
    ABox->setText(password);
}

void TFormSetting::DisplayRules() {
    lvPutRule->clear();
    for (const QStringList& texts : FPutMoneyRuleList.DisplayRows()) new QTreeWidgetItem(lvPutRule, texts);
    // The rules are sorted afresh, so the last one stays in sight.
    if (QTreeWidgetItem* last = lvPutRule->topLevelItem(lvPutRule->topLevelItemCount() - 1)) {
        lvPutRule->setCurrentItem(last);
        lvPutRule->scrollToItem(last);
    }
}

bool TFormSetting::MayReplaceRuleOf(int AAcceptMoney, const TPutMoneyRule* AEdited) {
    // A rule with the same accepted amount as another one replaces it, or is not saved. Adding
    // 100→20 when 100→10 exists asks first, and Yes deletes the old rule before the new one is
    // added.
    const int other = FPutMoneyRuleList.IndexOfAcceptMoney(AAcceptMoney);
    // No clash, or the clash is with the rule being edited itself.
    if (other < 0 || FPutMoneyRuleList.Rules(other) == AEdited) return true;
    const QString question = Format(u"已经有“充%d送%d”的规则，要用新的规则替换它吗？"_s,
                                    {AAcceptMoney, FPutMoneyRuleList.Rules(other)->PresentMoney});
    if (MsgBox->Show(this, question, MB_YESNO | MB_ICONQUESTION, QString()) != IDYES) return false;
    FPutMoneyRuleList.Delete(other);
    return true;
}

void TFormSetting::btnRuleAddClick() {
    int acceptMoney = 0;
    int presentMoney = 0;
    if (!TLauncher::Instance().Show_DlgPutMoneyRule(acceptMoney, presentMoney)) return;
    if (!MayReplaceRuleOf(acceptMoney, nullptr)) return;
    FPutMoneyRuleList.AddRule(acceptMoney, presentMoney);
    DisplayRules();
}

void TFormSetting::btnRuleModifyClick() {
    // On an empty list, Modify acts as Add.
    if (FPutMoneyRuleList.Count() == 0) {
        btnRuleAddClick();
        return;
    }
    int row = lvPutRule->indexOfTopLevelItem(lvPutRule->currentItem());
    if (row < 0) {
        // The owner sees which rule is about to be changed before the dialog covers the list.
        row = 0;
        lvPutRule->setCurrentItem(lvPutRule->topLevelItem(0));
        // A 400 ms pause that keeps processing events, so the new selection is painted.
        TClock::SleepProcessingMessages(400);
    }
    // The tree row's index is used as the rule list's index.
    TPutMoneyRule* rule = FPutMoneyRuleList.Rules(row);
    int acceptMoney = rule->AcceptMoney;
    int presentMoney = rule->PresentMoney;
    if (!TLauncher::Instance().Show_DlgPutMoneyRule(acceptMoney, presentMoney)) return;
    // Passing the rule being edited means that keeping its own amount is not a clash.
    if (!MayReplaceRuleOf(acceptMoney, rule)) return;
    rule->AcceptMoney = acceptMoney;
    rule->PresentMoney = presentMoney;
    DisplayRules();
}

void TFormSetting::btnRuleDeleteClick() {
    const int row = lvPutRule->indexOfTopLevelItem(lvPutRule->currentItem());
    // With no current rule nothing is deleted, and a deletion asks for no confirmation.
    if (row < 0) return;
    FPutMoneyRuleList.Delete(row);
    DisplayRules();
}

void TFormSetting::btnOKClick() {
    TLiveDataSet& row = FRow.DataSet();
    // An inactive row means OpenRow failed. A false from Store stops the save before the rules or
    // the row are touched.
    if (!row.Active() || !FBindings.Store(row, this)) return;
    const QString rules = FPutMoneyRuleList.AllRules();
    TField* rulesField = row.FieldByName(PutMoneyRuleField);
    // The joined rules text must fit the size of the PUTMONEY_RULE column.
    const QString refusal = ColumnTextRefusal(u"会员充值规则"_s, rules, rulesField->Size());
    if (!refusal.isEmpty()) {
        MsgBox->Show(this, refusal, MB_ICONERROR, QString());
        return;
    }
    rulesField->SetValue(rules);
    // When the save fails, the window stays open after the message.
    if (!FRow.Save()) {
        MsgBox->Show(this, Format(u"保存数据时出现异常，内容如下：\r\n%s"_s, {AnyDB->LastErrorExplained()}),
                     MB_ICONERROR, QString());
        return;
    }
    accept();
}

void TFormSetting::reject() {
    // Esc and closing the window come here through QDialog, so the row's edits are dropped before
    // the window closes.
    FRow.Cancel();
    QDialog::reject();
}
