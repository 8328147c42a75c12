#pragma once

#include "widgets/basedlgmod.h"

class QComboBox;
class QLineEdit;

// The two rates of one special discount of a member level, entered in the level editor. OK accepts
// whatever is typed; the editor checks the range.
class TDlgSpecialDiscount : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgSpecialDiscount(QWidget* AParent = nullptr);

    QLineEdit* EditTypeName;
    QComboBox* cboDiscount1;
    QComboBox* cboDiscount2;

    // Shows the entry's display name (TypeKindName) and both rates with two decimals.
    void Init(const QString& ATypeKindName, double ADiscount1, double ADiscount2);
    // The numbers typed in the two boxes; text that is not a number counts as 0.
    double Discount1() const;
    double Discount2() const;

protected:
    // A rate that is no number, not finite or beyond MaxRate is refused naming its box; the range of
    // sensible rates (0 to 1) is the level editor's check.
    void btnOKClick() override;

private:
    static constexpr double MaxRate = 10;
};
