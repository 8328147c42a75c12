#pragma once

#include <QIcon>

// The pictures of the lists and trees.
class TDmMain {
public:
    // The order list's picture at AIndex; no picture for -1 or an index it does not have.
    static QIcon OrderImage(int AIndex);
};
