// The text form: to_text() and from_text() through the kernel's own writers and readers, on a memory stream.
#include <pybind11/pybind11.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Quenril.h"
#include "families.h"
#include "fields.h"
#include "messages.h"
#include "points.h"
#include "value_type.h"

namespace quenril_python {

namespace {

// A plain value is its own record.
template <typename T>
const T& Load(const T& value) {
  return value;
}
template <typename T>
void Save(T& value, const T& record) {
  value = record;
}

template <typename Record>
std::string WriteText(const Record& record, const std::string& name) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  if (stream == nullptr) throw std::bad_alloc();
  long status = 0;
  GPrint_to_File(stream, record, &status);
  std::fclose(stream);
  const std::string text(buffer, size);
  std::free(buffer);
  CheckStatus(status, ("GPrint_to_File: the " + name + " has no array of positions").c_str());
  return text;
}

template <typename Record>
void ReadText(std::string text, Record& record, const std::string& name) {
  if (text.empty()) text = " ";  // a memory stream needs at least one byte; a blank has no number either
  FILE* stream = fmemopen(text.data(), text.size(), "r");
  if (stream == nullptr) throw std::bad_alloc();
  long status = 0;
  GRead_from_File(stream, record, &status);
  std::fclose(stream);
  CheckStatus(status, status == 1 ? ("GRead_from_File: the " + name + " has more than 100 positions").c_str()
                                  : ("GRead_from_File: the text of a " + name + " does not convert").c_str());
}

// to_text() and from_text(text) of the class of Holder; make() gives the holder the reader reads into.
template <typename Holder, typename Make>
void DefineText(py::class_<Holder>& cls, Make make) {
  const std::string name = py::str(cls.attr("__name__"));
  cls.def(
      "to_text", [name](const Holder& self) { return WriteText(Load(self), name); }, reported,
      "The kernel's text of this value, as GPrint_to_File writes it.");
  cls.def_static(
      "from_text",
      [name, make](const std::string& text) {
        Holder holder = make();
        auto record = Load(holder);
        ReadText(text, record, name);
        Save(holder, record);
        return holder;
      },
      py::arg("text"), reported,
      "The value that GRead_from_File reads from text; a text that does not convert raises KernelError.");
}

template <typename T>
void DefineValueText() {
  auto cls = ClassOf<T>();
  DefineText(cls, [] { return T{}; });
}

// The readers read at most 100 positions.
constexpr py::ssize_t kReadablePositions = 100;

}  // namespace

void BindText(py::module_&) {
  DefineValueText<G4x4>();
  DefineValueText<GBoreLine>();
  DefineValueText<GBoreCone>();
  DefineValueText<GBox>();
  DefineValueText<GBox2d>();
  DefineValueText<GMatrix2d>();
  DefineValueText<GMatrix>();
  DefineValueText<GTransf>();
  DefineValueText<GTransf2d>();
  auto fence = ClassOf<Fence>();
  DefineText(fence, [] { return WithNewPoints<GPtFence>(kReadablePositions); });
  auto prism = ClassOf<Prism>();
  DefineText(prism, [] { return WithNewPoints<GRtPrism>(kReadablePositions); });
  auto frustum = ClassOf<Frustum>();
  DefineText(frustum, [] {
    Frustum holder;
    holder.fence = py::cast(WithNewPoints<GPtFence>(kReadablePositions));
    return holder;
  });
}

}  // namespace quenril_python
