#pragma once

// Points granted to a member per whole yuan recharged or spent; 0 points per yuan grants none.
class TPointRules {
public:
    bool PointRuleUsed = false;
    int PointQtyWhenPutMoney = 0;
    int PointQtyWhenCheckout = 0;

    int GetPointByPutMoney(double AMoney) const { return PointsFor(AMoney, PointQtyWhenPutMoney); }
    // AMoney is the order's discounted total.
    int GetPointByCheckout(double AMoney) const { return PointsFor(AMoney, PointQtyWhenCheckout); }

private:
    // The fraction of a yuan earns nothing. Never negative and never beyond what a point balance holds,
    // whatever money or setting comes in.
    int PointsFor(double AMoney, int APointsPerYuan) const;
};

// The point rules in force, refreshed with the settings.
extern TPointRules* PointRules;
