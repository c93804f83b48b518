/*
 * Converts sizes between bytes and larger units in floating point; each named conversion goes
 * through From or To, which multiply or divide by one power of 1024.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace Dozered::Common {

// Sizes in steps of 1024.
class FileSizeFormatter {
public:
    enum class Kinds { Bytes = 0, Kilobytes = 1, Megabytes = 2, Gigabytes = 3, Terabytes = 4 };

    static double From(double value, Kinds kind) { return value * Factor(kind); }
    static double To(double value, Kinds kind) { return value / Factor(kind); }

    static double FromKilobytes(double value) { return From(value, Kinds::Kilobytes); }
    static double FromMegabytes(double value) { return From(value, Kinds::Megabytes); }
    static double FromGigabytes(double value) { return From(value, Kinds::Gigabytes); }
    static double FromTerabytes(double value) { return From(value, Kinds::Terabytes); }
    static double ToKilobytes(double value) { return To(value, Kinds::Kilobytes); }
    static double ToMegabytes(double value) { return To(value, Kinds::Megabytes); }
    static double ToGigabytes(double value) { return To(value, Kinds::Gigabytes); }
    static double ToTerabytes(double value) { return To(value, Kinds::Terabytes); }

private:
    // The enumerator's number is the exponent, so the values in Kinds must keep their order:
    // Megabytes is 2 and gives 1024 * 1024 = 1048576, Bytes is 0 and gives 1.
    static double Factor(Kinds kind) { return std::pow(1024.0, static_cast<int>(kind)); }
};

}  // namespace Dozered::Common
