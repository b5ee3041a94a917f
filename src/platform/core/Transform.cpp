/*
 * Computes placement from the local position, rotation and scale, walking up through the parents
 * on each call; no world value is cached, so a change to a parent shows at once in its children.
 * World setters convert into the parent's space and store local values. Euler angles are kept
 * beside the quaternion as a hint, since a quaternion alone can't tell which angles produced it.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace ph {
namespace {

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360, which this brings back to
    // 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

const Transform* parentOf(const Transform& t) {
    GameObject* p = t.gameObject().parent();
    return p ? &p->transform() : nullptr;
}

}  // namespace

glm::quat Transform::fromEuler(const glm::vec3& deg) {
    const glm::vec3 r = glm::radians(deg);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // z applied first, then x, then y
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm stores columns first, so the indices are swapped to match the row and column notation
    // above.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: put everything in y
        // With cos x near 0 only a combination of y and z can be recovered. Taking z as 0 leaves
        // R[2][0] = -sin y and R[0][0] = cos y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

glm::vec3 Transform::localEulerAngles() const {
    // Setting (100, 0, 0) gives a quaternion that toEuler reads as about (80, 180, 180); the hint
    // returns the 100.
    if (localRotation_ == eulerHintRotation_) return eulerHint_;
    return toEuler(localRotation_);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = fromEuler(degrees);
    eulerHint_ = degrees;
    eulerHintRotation_ = localRotation_;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation means a point is scaled first, then rotated, then moved.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parentOf(*this);
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    const Transform* p = parentOf(*this);
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& pos) {
    const Transform* p = parentOf(*this);
    localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
}

glm::quat Transform::rotation() const {
    const Transform* p = parentOf(*this);
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* p = parentOf(*this);
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    // A root's world and local angles are the same, so it can answer from the hint; a child's are
    // derived from the quaternion.
    if (!parentOf(*this)) return localEulerAngles();
    return toEuler(rotation());
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    if (!parentOf(*this)) {
        setLocalEulerAngles(degrees);
        return;
    }
    setRotation(fromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(*this);
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& pt) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(pt, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& pt) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(pt, 1.0f));
}

// Uses the rotation only: position and scale have no effect on a direction.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::rotate(const glm::vec3& degrees) {
    setLocalRotation(localRotation_ * fromEuler(degrees));
}

}  // namespace ph
