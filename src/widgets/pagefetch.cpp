#include "widgets/pagefetch.h"

#include <QCoreApplication>
#include <QLibrary>

using namespace Qt::StringLiterals;

std::unique_ptr<TPageFetch> TPageFetch::Load() {
    // Loaded once for the life of the process: a fetcher it made may outlive any one caller.
    static QLibrary module(QCoreApplication::applicationDirPath() + u"/salon_pagefetch"_s);
    const auto create = reinterpret_cast<TCreatePageFetch>(module.resolve("SalonCreatePageFetch"));
    return std::unique_ptr<TPageFetch>(create ? create() : nullptr);
}
