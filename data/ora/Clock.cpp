#include "data/ora/Clock.h"

namespace ora::clock {

namespace {

std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void set(std::function<QDateTime()> clock)
{
    source() = std::move(clock);
}

} // namespace ora::clock
