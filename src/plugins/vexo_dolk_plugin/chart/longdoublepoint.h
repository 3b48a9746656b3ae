#ifndef LONGDOUBLEPOINT_H
#define LONGDOUBLEPOINT_H

// One stored point of a simple or limit series, in world coordinates.
struct LongDoublePoint {
    long double x = 0;
    long double y = 0;
};

#endif
