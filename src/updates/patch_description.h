// Reading patch descriptions: the XML files of the product repository that
// list micro-update patches per product version. The micro-update manager
// reads each description a loaded build names with these steps.
//
// <patches>
//   <product id="tavik" version="10.0.0">
//     <patch version="2" timestamp="...">
//       <package>
//         <file name="bin/x" target="/usr/local/tavik/bin/x" md5="...">
//           <permissions sticky="false">
//             <user name="root" read="true" write="true" exec="true" suid="false"/>
//             <group name="root" read="true" exec="true"/>
//             <others read="true" exec="true"/>
//           </permissions>
//         </file>
//       </package>
//     </patch>
//   </product>
// </patches>
#pragma once

#include <string>

class Build;
class FileFetcher;
class MUEntityFile;
class MUPatch;
class TiXmlElement;

// " (line R column C)", counted from 1.
std::string element_location(const TiXmlElement* element);

// Whether the product element is the build's product at its release's
// version; `id` and `version` receive its attributes either way. Raises the
// `Version` error when the product is the build's but has no version.
bool check_product(const TiXmlElement* product, const Build& build, std::string& id,
                   std::string& version);

// Reads the items of a patch element into `patch`; file contents are named
// relative to `prefix` and fetched with `fetcher`. Raises `error` (repository
// class) for a patch without "package" and for every item it cannot accept;
// an item's error ends with "Failed to parse the patch file at " and the
// item's place.
void parse_patch_items(MUPatch& patch, const TiXmlElement* element, const std::string& prefix,
                       FileFetcher* fetcher);

// Reads one file item and appends it to `patch`. Refuses an item without md5,
// a content name that is absolute or climbs with "..", and a target that is
// not an absolute path or holds "..".
void parse_file_entity(MUPatch& patch, const TiXmlElement* element, const std::string& prefix,
                       FileFetcher* fetcher);

// Sets owner, group and mode bits from a "permissions" element.
void parse_unix_permissions(MUEntityFile& item, const TiXmlElement* permissions);
