#pragma once

#include "model/putmoneyrules.h"
#include "settings/settingrow.h"
#include "widgets/basedlgsetting.h"
#include "widgets/fieldbindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTreeWidget;

// "总设置": the shop's settings in the one row of t_Sys. Nothing is written before "确 定"; "取 消"
// drops every change, new passwords and recharge rules included.
class TFormSetting : public TBaseDlgSetting {
    Q_OBJECT
public:
    explicit TFormSetting(QWidget* AParent = nullptr);

    QLineEdit* EditClubName;
    QLineEdit* EditClubAddr;
    QLineEdit* EditClubTel;
    QLineEdit* EditBossPwd;
    QLineEdit* EditCashierPwd1;
    QLineEdit* EditCashierPwd2;
    QLineEdit* EditCashierPwd3;
    QPushButton* btnInputPwdBoss;
    QPushButton* btnInputPwd1;
    QPushButton* btnInputPwd2;
    QPushButton* btnInputPwd3;
    QCheckBox* cbxAllowDeductServiceMoney;
    QCheckBox* cbxAllowDeductGoodsMoney;
    QCheckBox* cbxPutMoneyRuleUsed;
    QGroupBox* grpPutMoneyRule;
    QTreeWidget* lvPutRule;
    QPushButton* btnRuleAdd;
    QPushButton* btnRuleModify;
    QPushButton* btnRuleDelete;
    QCheckBox* cbxPointRuleUsed;
    QGroupBox* grpPointRule;
    QLineEdit* EditPointQtyWhenPutMoney;
    QLineEdit* EditPointQtyWhenCheckout;
    QComboBox* cboPrinterName;
    QLineEdit* EditPaperWidth;
    QLineEdit* EditPaperTop;
    QLineEdit* EditPaperBottom;
    QCheckBox* cbxIsPrintCheckOut;
    QCheckBox* cbxIsPrintPutMoney;
    QComboBox* cboBackupInterval;

    const TPutMoneyRuleList& PutMoneyRuleList() const { return FPutMoneyRuleList; }

protected:
    void btnOKClick() override;
    void reject() override;

private:
    QWidget* NewShopPage();
    QWidget* NewPasswordPage();
    QWidget* NewDeductPage();
    QWidget* NewPutMoneyRulePage();
    QWidget* NewPointRulePage();
    QWidget* NewPrinterPage();
    QWidget* NewBackupPage();
    QLineEdit* NewPasswordBox(QPushButton*& AButton, const QString& AField);
    QLineEdit* NewWholeNumberBox(const QString& AField, const QString& ALabel, int AMax);
    void OpenRow();

    void InputPassword(QLineEdit* ABox, const QString& AField, const QString& ALabel);
    // Whether a rule for AAcceptMoney may be saved: a different rule for the same amount is replaced
    // once the owner agrees.
    bool MayReplaceRuleOf(int AAcceptMoney, const TPutMoneyRule* AEdited);
    void btnRuleAddClick();
    void btnRuleModifyClick();
    void btnRuleDeleteClick();
    void DisplayRules();
    static void ShowContents(QGroupBox* AGroup, bool AVisible);

    TSettingRow FRow;
    TFieldBindings FBindings;
    TPutMoneyRuleList FPutMoneyRuleList;
};
