#pragma once
// Ordered access to typed values: the initial data of a network instantiation and the
// state samples of an observed component.

#include <string>
#include <utility>

#include "engine/net/NetValue.h"

namespace engine {

// Reads values in order. A read of the wrong type, or past the end, returns false, leaves
// the target unchanged and logs once; every later read fails too.
class NetReader {
 public:
  NetReader(const NetValues& values, std::string context)
      : values_(&values), context_(std::move(context)) {}

  template <class T>
  bool Read(T& out) {
    if (failed_) return false;
    if (next_ >= values_->size()) return Fail(NetTypeOf<T>(), "no value left");
    const T* v = std::get_if<T>(&(*values_)[next_]);
    if (!v) return Fail(NetTypeOf<T>(), TypeName(TypeOf((*values_)[next_])));
    out = *v;
    ++next_;
    return true;
  }
  size_t remaining() const { return failed_ ? 0 : values_->size() - next_; }
  bool failed() const { return failed_; }

 private:
  bool Fail(NetType wanted, const char* found);
  const NetValues* values_;
  std::string context_;
  size_t next_ = 0;
  bool failed_ = false;
};

// What a component's serialise callback gets: on the owner's copy a stream being written,
// on the other copies one being read, with the same calls for both.
class NetworkStream {
 public:
  // A stream to write.
  NetworkStream() = default;
  // A stream that reads these values.
  NetworkStream(const NetValues& values, std::string context)
      : reading_(true), reader_(values, std::move(context)) {}
  NetworkStream(const NetworkStream&) = delete;
  NetworkStream& operator=(const NetworkStream&) = delete;

  bool isWriting() const { return !reading_; }
  bool isReading() const { return reading_; }

  // Writing: appends value. Reading: reads the next value into it (false on a mismatch).
  template <class T>
  bool Serialize(T& value) {
    if (!reading_) {
      written_.emplace_back(value);
      return true;
    }
    return reader_.Read(value);
  }
  const NetValues& written() const { return written_; }
  bool failed() const { return reading_ && reader_.failed(); }

 private:
  bool reading_ = false;
  NetValues written_;
  NetValues empty_;
  NetReader reader_{empty_, {}};
};

}  // namespace engine
