#pragma once
// The sine, cosine, arc tangent, exponential and logarithm the game's rules and its physics use,
// giving the same bits on every build. The C library's own differ between builds (the desktop's
// glibc and a page's musl round some results the other way), and a run recorded in one must
// replay in the other to the same state. These use only IEEE additions, multiplications,
// divisions and square roots in double precision, which every build rounds alike, and are exact
// to well under half a float's last place, so they round as the true value does but for
// results that fall closer to a halfway point than one part in 2^50.
//
// NaN in gives NaN out; infinities and zeros give what the C library gives.

namespace upshot::PortableMath {

float Sin(float radians);
float Cos(float radians);
/// Both at once (Box2D's rotations ask for the pair).
void SinCos(float radians, float& sine, float& cosine);
/// The angle of (x, y) from the x axis, in -π..π, as atan2(y, x).
float Atan2(float y, float x);
float Exp(float x);
/// 2^x.
float Exp2(float x);
/// The base-2 logarithm; -∞ for 0, NaN below.
float Log2(float x);

}  // namespace upshot::PortableMath
