#pragma once

#include <QString>

// The product's display constants: title, vendor and the web address every web link starts from.
class TConst {
public:
    TConst();

    QString SoftwareName;
    QString ApplicationTitle;
    QString CompanyName;
    QString CompanyAddress;
    QString CompanyTel;
    QString CompanyQQ;
    QString CompanyWebsite;
    QString CompanyEmail;
};

// The product's constants, created at start-up with the other global objects.
extern TConst* Const;
