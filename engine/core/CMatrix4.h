// The engine's 4 x 4 float matrix. Points are row vectors: x' = x*M0 + y*M4 + z*M8 + M12 (and likewise y', z'), so
// M0-M2, M4-M6 and M8-M10 are the images of the x, y and z axes and M12-M14 the translation. A byte after the
// sixteen floats records that the matrix is known to be the identity, which lets products skip work.
#pragma once

#include "engine/core/irrMath.h"
#include "engine/core/vector3d.h"

namespace irr
{
namespace core
{

template <class T>
class aabbox3d;

class CMatrix4
{
public:
    enum eConstructor
    {
        EM4CONST_IDENTITY, //!< the identity, marked as such
        EM4CONST_ZERO      //!< all sixteen elements 0, not marked
    };

    //! The identity, with its identity byte set.
    constexpr CMatrix4()
        : m_elements{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
          m_isIdentity(true)
    {
    }

    constexpr explicit CMatrix4(eConstructor kind)
        : m_elements{kind == EM4CONST_IDENTITY ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f,
                     0.0f, kind == EM4CONST_IDENTITY ? 1.0f : 0.0f, 0.0f, 0.0f,
                     0.0f, 0.0f, kind == EM4CONST_IDENTITY ? 1.0f : 0.0f, 0.0f,
                     0.0f, 0.0f, 0.0f, kind == EM4CONST_IDENTITY ? 1.0f : 0.0f},
          m_isIdentity(kind == EM4CONST_IDENTITY)
    {
    }

    //! Sixteen elements in the engine's order; the identity byte is cleared.
    explicit CMatrix4(const f32* elements);

    //! Writable element access clears the identity byte, since the caller may change the element.
    f32& operator[](u32 index)
    {
        m_isIdentity = false;
        return m_elements[index];
    }
    f32 operator[](u32 index) const { return m_elements[index]; }

    //! Element of row and column: element 4 * row + column.
    f32& operator()(u32 row, u32 column)
    {
        m_isIdentity = false;
        return m_elements[row * 4 + column];
    }
    f32 operator()(u32 row, u32 column) const { return m_elements[row * 4 + column]; }

    const f32* pointer() const { return m_elements; }
    f32* pointer()
    {
        m_isIdentity = false;
        return m_elements;
    }

    //! Element-wise comparison; the identity bytes are not compared.
    bool operator==(const CMatrix4& other) const;
    bool operator!=(const CMatrix4& other) const { return !(*this == other); }

    //! Makes this matrix the product in which other applies first and the old matrix second:
    //! this[4r + c] = sum over k of other[4r + k] * old[4k + c]. An identity-marked factor is skipped.
    CMatrix4& operator*=(const CMatrix4& other);

    //! The product that applies other first and this matrix second (see operator*=).
    CMatrix4 operator*(const CMatrix4& other) const
    {
        CMatrix4 result(*this);
        result *= other;
        return result;
    }

    //! This matrix becomes a * b (b applied first), with the identity shortcuts.
    CMatrix4& setbyproduct(const CMatrix4& a, const CMatrix4& b);

    //! This matrix becomes a * b for affine matrices: only the first three columns are computed, the last column is
    //! (0, 0, 0, 1) and the identity byte is cleared. No identity shortcuts.
    CMatrix4& setbyproductAffine(const CMatrix4& a, const CMatrix4& b);

    CMatrix4& makeIdentity();

    //! The identity byte: true only while the matrix is known to be the identity.
    bool getDefinitelyIdentityMatrix() const { return m_isIdentity; }
    void setDefinitelyIdentityMatrix(bool isIdentity) { m_isIdentity = isIdentity; }

    //! Whether the elements are exactly the identity (true at once when the identity byte is set).
    bool isIdentity() const;

    CMatrix4& setTranslation(const vector3df& translation);
    vector3df getTranslation() const { return vector3df(m_elements[12], m_elements[13], m_elements[14]); }

    //! Sets the rotation part (scale discarded) to the rotation that quaternion(eulerRadians) describes, so the two
    //! agree: the vector is turned by -Z about z, then -Y about y, then -X about x.
    CMatrix4& setRotationRadians(const vector3df& rotation);
    CMatrix4& setRotationDegrees(const vector3df& rotation) { return setRotationRadians(rotation * DEGTORAD); }

    //! The Euler angles that setRotationRadians would take to build this rotation (scale divided out).
    vector3df getRotationRadians() const;
    vector3df getRotationDegrees() const { return getRotationRadians() * RADTODEG; }

    //! Sets the diagonal scale elements 0, 5 and 10.
    CMatrix4& setScale(const vector3df& scale);
    //! Lengths of the three axis images (rows 0 to 2).
    vector3df getScale() const;

    //! Transforms a point (translation included).
    void transformVect(vector3df& vect) const;
    void transformVect(vector3df& out, const vector3df& in) const;
    //! Transforms (x, y, z, 1) into a homogeneous 4-vector, for projections.
    void transformVect(f32* out4, const vector3df& in) const;

    //! Rotates a direction: the transformation without translation.
    void rotateVect(vector3df& vect) const;
    void rotateVect(vector3df& out, const vector3df& in) const;
    //! Rotates by the transposed 3 x 3 part (the inverse rotation of an orthonormal matrix).
    void inverseRotateVect(vector3df& vect) const;
    void translateVect(vector3df& vect) const;

    //! Replaces box by the smallest axis-aligned box around its transformed corners.
    void transformBox(aabbox3d<f32>& box) const;

    //! Writes the inverse into out and returns true; false (out untouched) when |determinant| <= 1e-6. An
    //! identity-marked matrix is copied.
    bool getInverse(CMatrix4& out) const;
    //! Inverts in place; false (matrix unchanged) when singular.
    bool makeInverse();

    CMatrix4 getTransposed() const;

    //! Left-handed perspective projection: h = 1 / tan(fovy / 2), M0 = h / aspect, M5 = h, M10 = far / (far - near),
    //! M11 = 1, M14 = -near * far / (far - near), M15 = 0, all other elements 0.
    CMatrix4& buildProjectionMatrixPerspectiveFovLH(f32 fieldOfViewRadians, f32 aspectRatio, f32 zNear, f32 zFar);

    //! Left-handed orthographic projection of a volume width x height: M0 = 2 / width, M5 = 2 / height,
    //! M10 = 1 / (far - near), M14 = near / (near - far), M15 = 1.
    CMatrix4& buildProjectionMatrixOrthoLH(f32 width, f32 height, f32 zNear, f32 zFar);

    //! Left-handed view matrix: the camera looks along +z towards target with up roughly along +y.
    CMatrix4& buildCameraLookAtMatrixLH(const vector3df& position, const vector3df& target, const vector3df& up);

private:
    f32 m_elements[16];
    bool m_isIdentity;
};

//! The identity, identity byte set; constant-initialised, so it is ready before any code runs.
extern const CMatrix4 IdentityMatrix;

} // namespace core
} // namespace irr
