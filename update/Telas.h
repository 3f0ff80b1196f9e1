#pragma once
// The release's catalogue of screens, which step 20 writes into TEL: number,
// code and description of each screen, ascending by number. Numbers 1 to 42
// are processes and utilities, 100 to 209 registers, 400 to 482 transactions,
// 700 to 833 reports.

#include <QStringView>
#include <span>

struct TTela {
    int Num;
    QStringView Nme;   // code
    QStringView Des;   // description
};

std::span<const TTela> Telas();
