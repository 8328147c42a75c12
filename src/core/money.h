#pragma once

// Money is kept to the fen, quantities to a hundredth: what a box takes, what is stored and what is printed.
inline constexpr int AmountDecimals = 2;

// AYuan rounded to the fen, half away from zero on its decimal value, so that 2.675 (2.67499999... in
// binary) gives 2.68 as its receipt line does. Every amount the program computes passes here once before it
// is stored; a value that is not finite comes back as it is.
double RoundMoney(double AYuan);
