#pragma once

// Share of pixels of two pictures that differ by more than `toleranz` in a colour channel;
// 1 when the sizes differ.

#include <QImage>

#include <cstdlib>

namespace vestral::platform::test {

inline double abweichung(const QImage& a, const QImage& b, int toleranz = 48) {
    if (a.size() != b.size()) return 1.0;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > toleranz || std::abs(qGreen(p) - qGreen(q)) > toleranz ||
                std::abs(qBlue(p) - qBlue(q)) > toleranz)
                ++n;
        }
    return double(n) / (a.width() * a.height());
}

}  // namespace vestral::platform::test
