#pragma once

// A 2-D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2d {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    void Apply(double x, double y, double& outX, double& outY) const
    {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }

    // This map followed by `next`.
    Affine2d Then(const Affine2d& next) const
    {
        Affine2d r;
        r.a = next.a * a + next.c * b;
        r.b = next.b * a + next.d * b;
        r.c = next.a * c + next.c * d;
        r.d = next.b * c + next.d * d;
        r.tx = next.a * tx + next.c * ty + next.tx;
        r.ty = next.b * tx + next.d * ty + next.ty;
        return r;
    }

    // False when the map squashes the plane onto a line or a point.
    bool Inverse(Affine2d& out) const
    {
        const double det = a * d - b * c;
        if (det > -1e-12 && det < 1e-12)
            return false;
        out.a = d / det;
        out.b = -b / det;
        out.c = -c / det;
        out.d = a / det;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
};
