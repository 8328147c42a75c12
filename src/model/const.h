#pragma once

#include <QString>

// The product's display constants: title, version, vendor and the web address every web link starts from.
class TConst {
public:
    TConst();

    QString SoftwareName;
    QString ApplicationTitle;
    QString VersionText;
    QString CompanyName;
    QString CompanyAddress;
    QString CompanyTel;
    QString CompanyQQ;
    // The site named by this till's salon.ini ([Web] Site=); empty when none is, and then the program
    // never goes on the internet.
    QString CompanyWebsite;
    QString CompanyEmail;
};

// The product's constants, created at start-up with the other global objects.
extern TConst* Const;
