// The demo bundle's catalog files, loose at the bundle's root: "zordata", "ZORConfig" (eight made-up games over the
// four lists), "textures" (their packs for every language), "window", "strings.bar" and "demodata" (two demos).
#pragma once

#include <string>
#include <vector>

namespace content
{

class CDemoCatalog
{
public:
    //! The catalog's languages in their order.
    static const std::vector<std::string>& languages();
    //! Writes the files into outDir; false with a message in error.
    static bool writeTo(const std::string& outDir, std::vector<std::string>* written, std::string* error);
};

} // namespace content
