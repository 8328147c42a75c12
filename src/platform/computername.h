#pragma once

#include <QString>

// This computer's network name, as the system reports it.
QString ComputerName();
