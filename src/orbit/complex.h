// The number type of the orbit code: two doubles, with every operation carried out in the x87
// 80-bit extended format and rounded to double only when the result is stored. The stop rules
// compare successive orbit values exactly, so these rounding points are part of the behaviour.
#pragma once

#include "support/extended.h"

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
  return Complex(double(Extended(a.re) + b.re), double(Extended(a.im) + b.im));
}

inline Complex operator-(const Complex& a, const Complex& b) {
  return Complex(double(Extended(a.re) - b.re), double(Extended(a.im) - b.im));
}

// The four products and the pairing are extended; only the two parts are rounded.
inline Complex operator*(const Complex& a, const Complex& b) {
  Extended re = Extended(a.re) * b.re - Extended(a.im) * b.im;
  Extended im = Extended(a.im) * b.re + Extended(b.im) * a.re;
  return Complex(double(re), double(im));
}

// Exact: no tolerance, and +0 equals -0.
inline bool operator==(const Complex& a, const Complex& b) { return a.re == b.re && a.im == b.im; }

// The modulus squared, left in extended precision; no square root is taken anywhere.
inline Extended Norm(const Complex& a) {
  return Extended(a.re) * a.re + Extended(a.im) * a.im;
}
