// The number type of the orbit code: two doubles, with every operation carried out in the x87
// 80-bit extended format and rounded to double only when the result is stored. The stop rules
// compare successive orbit values exactly, so these rounding points are part of the behaviour.
#pragma once

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

class Complex {
 public:
  // Parts are left undefined: every user assigns a value before reading it.
  Complex() = default;
  constexpr Complex(double realPart, double imagPart) : re(realPart), im(imagPart) {}

  constexpr double Real() const { return re; }
  constexpr double Imag() const { return im; }

  double re;
  double im;
};

inline Complex operator+(const Complex& a, const Complex& b) {
  return Complex(double((long double)a.re + b.re), double((long double)a.im + b.im));
}

inline Complex operator-(const Complex& a, const Complex& b) {
  return Complex(double((long double)a.re - b.re), double((long double)a.im - b.im));
}

// The four products and the pairing are extended; only the two parts are rounded.
inline Complex operator*(const Complex& a, const Complex& b) {
  long double re = (long double)a.re * b.re - (long double)a.im * b.im;
  long double im = (long double)a.im * b.re + (long double)b.im * a.re;
  return Complex(double(re), double(im));
}

// Exact: no tolerance, and +0 equals -0.
inline bool operator==(const Complex& a, const Complex& b) { return a.re == b.re && a.im == b.im; }

// The modulus squared, left in extended precision; no square root is taken anywhere.
inline long double Norm(const Complex& a) {
  return (long double)a.re * a.re + (long double)a.im * a.im;
}
