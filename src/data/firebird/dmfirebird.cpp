/*
 * Binds the transaction to the connection as its default and force-closes the connection when
 * destroyed.
 */
#include "data/firebird/dmfirebird.h"

using namespace Qt::StringLiterals;

TDmFirebird::TDmFirebird() : IBTransaction1(&IBDatabase1) {
    IBTransaction1.Params = {u"read_committed"_s, u"rec_version"_s, u"nowait"_s};
    IBDatabase1.DefaultTransaction = &IBTransaction1;
}

TDmFirebird::~TDmFirebird() {
    IBDatabase1.ForceClose();
}
