#pragma once

// A 2-D camera: the world point shown at the centre of the viewport and the
// zoom applied around it.
class IND_Camera2d {
public:
    IND_Camera2d(float x = 0.0f, float y = 0.0f) : x_(x), y_(y) {}

    void SetPosition(float x, float y)
    {
        x_ = x;
        y_ = y;
    }
    void SetZoom(float zoom) { zoom_ = zoom; }

    float GetPosX() const { return x_; }
    float GetPosY() const { return y_; }
    float GetZoom() const { return zoom_; }

private:
    float x_;
    float y_;
    float zoom_ = 1.0f;
};
