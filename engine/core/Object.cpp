/*
 * Numbers each object from one upward and makes its liveness token.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int64_t nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++), alive_(std::make_shared<char>(0)) {}
Object::~Object() = default;

}  // namespace engine
