#pragma once

#include <QString>

class TAnyDB;

// The tables, indexes, sequences and columns added to the schema after the first release
// (resources/additions.sql). A database made before lacks some of them; they are made when the program
// opens it, so that every till and every restore finds them.
class TSchemaAdditions {
public:
    // Makes, in their order and each in a unit of work of its own, the additions the database lacks. False
    // when one could not be made, with the database's text in AFailure when given.
    static bool AddMissing(TAnyDB& ADB, QString* AFailure = nullptr);
};
