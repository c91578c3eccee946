#include "runtime/art/ArtLibrary.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/Errors.h"
#include "runtime/art/SvgTransform.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Raster.h"
#include "runtime/display/TextField.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// One parsed SVG file, shared by the rasterisers of its drawings.
// One parsed SVG file, shared by the rasterisers of its drawings. librsvg reads
// it only when something of it is first measured or drawn, so that a room's
// closeups cost little until they are opened.
struct Doc {
    std::string file;
    std::string data;      // the file with ids on every element
    std::string flatData;  // the same without group opacity, for measuring only:
                           // librsvg leaves the ancestors' transforms out of the
                           // boxes of semi-transparent elements
    // The viewBox size, placed at 0, 0: the viewBox origin is applied by hand
    // (librsvg reports some boxes without it when the viewport is offset).
    RsvgRectangle viewport{0, 0, 0, 0};
    double originX = 0, originY = 0;

    RsvgHandle* handle() const { return open(handle_, data); }
    RsvgHandle* measure() const { return open(measure_, flatData); }
    bool isOpen() const { return handle_ || measure_; }
    // Lets the parsed files go; they are parsed again when next needed.
    void close() const {
        if (handle_) g_object_unref(handle_);
        if (measure_) g_object_unref(measure_);
        handle_ = measure_ = nullptr;
    }
    ~Doc() {
        if (handle_) g_object_unref(handle_);
        if (measure_) g_object_unref(measure_);
    }

private:
    RsvgHandle* open(RsvgHandle*& h, const std::string& bytes) const {
        if (!h && !failed_) {
            GError* err = nullptr;
            h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err);
            if (!h) {
                failed_ = true;  // drawn as nothing; the XML itself was checked on loading
                std::fprintf(stderr, "raroru: art file %s cannot be drawn: %s\n", file.c_str(),
                             err ? err->message : "unknown error");
            }
            if (err) g_error_free(err);
        }
        return h;
    }
    mutable RsvgHandle* handle_ = nullptr;
    mutable RsvgHandle* measure_ = nullptr;
    mutable bool failed_ = false;
};

// The box of an element in document units. elementToDoc maps the element's own
// space to the document (used to spot a bad box librsvg gives for lines).
Rect measureElement(const Doc& doc, const std::string& id, bool logical, double strokeWidth,
                    const Matrix& elementToDoc) {
    RsvgRectangle ink, log;
    GError* err = nullptr;
    RsvgHandle* h = doc.measure();
    if (!h) return {};
    if (!rsvg_handle_get_geometry_for_layer(h, id.c_str(), &doc.viewport, &ink, &log, &err)) {
        if (err) g_error_free(err);
        return {};
    }
    const RsvgRectangle& r = logical ? log : ink;
    Rect box{r.x + doc.originX, r.y + doc.originY, r.width, r.height};
    if (!logical) {
        // For straight lines (a path with no area) librsvg stretches the ink box
        // to the element's origin. Take the path's own extent and the stroke instead.
        Point origin = elementToDoc.apply(Point{0, 0});
        Rect lg{log.x + doc.originX, log.y + doc.originY, log.width, log.height};
        bool fromOrigin = std::fabs(box.x - origin.x) < 1e-3 && std::fabs(box.y - origin.y) < 1e-3;
        if (fromOrigin && (lg.x - box.x > 8 || lg.y - box.y > 8)) {
            double stroke = strokeWidth > 0 ? strokeWidth : 1;
            double k = std::max(std::hypot(elementToDoc.a, elementToDoc.b), std::hypot(elementToDoc.c, elementToDoc.d));
            double m = stroke * k / 2 + 2;
            box = {lg.x - m, lg.y - m, lg.w + 2 * m, lg.h + 2 * m};
        }
    }
    return box;
}

struct Node {
    enum class Type { Object, Content, Text, Frame } type = Type::Object;
    std::string name;
    std::string kind;       // plain, button, clip
    std::string dataClass;  // create this class here instead
    Matrix local;           // node space -> parent node space
    std::vector<Node> children;
    std::vector<Node> frames;  // clip frames, in frame order
    int frameSlot = 0;
    double fps = 24;
    std::optional<Rect> hit;
    std::shared_ptr<RasterSource> raster;  // Content
    // Text
    TextStyle style;
    std::string text;
    double boxW = 0, boxH = 0;
    bool wrap = false;
    bool hidden = false;
};

const char* kSkipTags[] = {"defs", "style", "title", "desc", "metadata", "script", "sodipodi:namedview"};

bool skipped(const pugi::xml_node& el) {
    for (auto* t : kSkipTags)
        if (std::strcmp(el.name(), t) == 0) return true;
    return false;
}

// The scene-object name of an element, or "".
std::string objectName(const pugi::xml_node& el) {
    if (auto a = el.attribute("data-name")) return a.value();
    std::string id = el.attribute("id").value();
    if (!id.empty() && id[0] != '_') return id;
    return "";
}

// Elements that hold other drawing; anything else is a shape drawn as a whole.
bool isGroup(const pugi::xml_node& el) {
    for (const char* t : {"g", "svg", "a", "switch"})
        if (std::strcmp(el.name(), t) == 0) return true;
    return false;
}

bool isFrame(const pugi::xml_node& el) { return static_cast<bool>(el.attribute("data-frame")); }
bool isHit(const pugi::xml_node& el) { return std::strcmp(el.attribute("data-hit").value(), "1") == 0; }

bool hasStructure(const pugi::xml_node& el) {
    for (auto c : el.children()) {
        if (c.type() != pugi::node_element) continue;
        if (!objectName(c).empty() || isFrame(c) || isHit(c) || hasStructure(c)) return true;
    }
    return false;
}

// Reads a style property from the element's attribute or its style="" text.
std::string styleProp(const pugi::xml_node& el, const char* prop) {
    std::string style = el.attribute("style").value();
    std::string key = std::string(prop) + ":";
    auto pos = style.find(key);
    while (pos != std::string::npos && pos > 0 && style[pos - 1] != ';' && style[pos - 1] != ' ')
        pos = style.find(key, pos + 1);
    if (pos != std::string::npos) {
        auto end = style.find(';', pos);
        std::string v = style.substr(pos + key.size(), end == std::string::npos ? std::string::npos : end - pos - key.size());
        while (!v.empty() && v.front() == ' ') v.erase(v.begin());
        while (!v.empty() && v.back() == ' ') v.pop_back();
        return v;
    }
    return el.attribute(prop).value();
}

// Like styleProp, looking up through the ancestors (inherited properties).
std::string inherited(pugi::xml_node el, const char* prop) {
    for (; el && el.type() == pugi::node_element; el = el.parent()) {
        std::string v = styleProp(el, prop);
        if (!v.empty() && v != "inherit") return v;
    }
    return "";
}

std::string allText(const pugi::xml_node& el) {
    std::string out;
    for (auto c : el.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        else if (c.type() == pugi::node_element) out += allText(c);
    }
    // Collapse white space as SVG does by default.
    std::string r;
    bool space = false;
    for (char ch : out) {
        if (ch == '\n' || ch == '\t' || ch == '\r' || ch == ' ') { space = !r.empty(); continue; }
        if (space) { r += ' '; space = false; }
        r += ch;
    }
    return r;
}

class Builder {
public:
    explicit Builder(std::shared_ptr<Doc> doc) : doc_(std::move(doc)) {}

    // Fills node from the children of el; toDoc maps node space to document space.
    void build(Node& node, const pugi::xml_node& el, const Matrix& toDoc) {
        Run run;
        bool clip = node.kind == "clip";
        std::vector<std::pair<int, pugi::xml_node>> frames;
        for (auto c : el.children()) {
            if (c.type() != pugi::node_element) continue;
            if (clip && isFrame(c)) {
                flush(node, run, toDoc);
                if (frames.empty()) node.frameSlot = static_cast<int>(node.children.size());
                frames.push_back({std::atoi(c.attribute("data-frame").value()), c});
                continue;
            }
            visit(node, run, c, Matrix{}, toDoc);
        }
        flush(node, run, toDoc);
        std::stable_sort(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // data-frames="N" gives a clip N frames; frames without a group of their own are empty.
        int count = std::max(el.attribute("data-frames").as_int(0), frames.empty() ? 0 : frames.back().first);
        if (count > 0 && frames.empty()) node.frameSlot = static_cast<int>(node.children.size());
        std::size_t next = 0;
        for (int num = 1; num <= count; ++num) {
            Node f;
            f.type = Node::Type::Frame;
            while (next < frames.size() && frames[next].first < num) ++next;
            if (next < frames.size() && frames[next].first == num) {
                const pugi::xml_node& fel = frames[next].second;
                f.local = parseSvgTransform(fel.attribute("transform").value());
                build(f, fel, toDoc * f.local);
            }
            node.frames.push_back(std::move(f));
        }
    }

private:
    // Consecutive unnamed drawing, measured only when its box is first needed.
    struct Run {
        struct Element {
            std::string id;
            double strokeWidth;
            Matrix toDoc;
        };
        std::vector<Element> elements;
    };

    // a: el's parent space -> node space
    void visit(Node& node, Run& run, const pugi::xml_node& el, const Matrix& a, const Matrix& toDoc) {
        if (skipped(el)) return;
        std::string visibility = styleProp(el, "display");
        if (visibility == "none") return;
        Matrix t = a * parseSvgTransform(el.attribute("transform").value());
        if (isHit(el)) {
            Rect local;
            if (std::strcmp(el.name(), "rect") == 0) {
                Rect r{el.attribute("x").as_double(0), el.attribute("y").as_double(0),
                       el.attribute("width").as_double(0), el.attribute("height").as_double(0)};
                local = t.apply(r);
            } else {
                local = toDoc.inverted().apply(docBox(el, /*logical=*/true));
            }
            node.hit = node.hit ? node.hit->united(local) : local;
            return;
        }
        std::string name = objectName(el);
        if (!name.empty()) {
            flush(node, run, toDoc);
            Node child;
            child.name = name;
            child.local = t;
            child.dataClass = el.attribute("data-class").value();
            child.hidden = static_cast<bool>(el.attribute("data-hidden"));
            std::string kind = el.attribute("data-kind").value();
            bool hasFrames = static_cast<bool>(el.attribute("data-frames"));
            for (auto c : el.children()) if (isFrame(c)) hasFrames = true;
            if (kind.empty()) kind = hasFrames ? "clip" : "plain";
            child.kind = kind;
            if (auto fps = el.attribute("data-fps")) child.fps = fps.as_double(24);
            if (std::strcmp(el.name(), "text") == 0 || kind == "text") {
                makeText(child, el);
            } else if (!child.dataClass.empty()) {
                // drawn by the class it names
            } else if (isGroup(el)) {
                build(child, el, toDoc * t);
            } else {
                // A named shape: the element itself is the object's drawing.
                Run own;
                own.elements.push_back({std::string("#") + el.attribute("id").value(),
                                        std::atof(inherited(el, "stroke-width").c_str()), toDoc * t});
                flush(child, own, toDoc * t);
            }
            node.children.push_back(std::move(child));
            return;
        }
        if (hasStructure(el)) {
            // An unnamed group around named objects: its drawing is split around them.
            for (auto c : el.children())
                if (c.type() == pugi::node_element) visit(node, run, c, t, toDoc);
            return;
        }
        std::string id = el.attribute("id").value();
        if (id.empty()) return;  // ids are assigned to every element before building
        run.elements.push_back({"#" + id, std::atof(inherited(el, "stroke-width").c_str()), toDoc * t});
    }

    Rect docBox(const pugi::xml_node& el, bool logical, const Matrix& elementToDoc = {}) {
        return measureElement(*doc_, std::string("#") + el.attribute("id").value(), logical,
                              std::atof(inherited(el, "stroke-width").c_str()), elementToDoc);
    }

    void flush(Node& node, Run& run, const Matrix& toDoc) {
        if (run.elements.empty()) return;
        Node c;
        c.type = Node::Type::Content;
        auto doc = doc_;
        auto elements = run.elements;
        Matrix fromDoc = toDoc.inverted();
        auto measure = [doc, elements, fromDoc]() {
            Rect ink;
            for (auto& e : elements) ink = ink.united(fromDoc.apply(measureElement(*doc, e.id, false, e.strokeWidth, e.toDoc)));
            // Whole units around it, so that blits land on whole pixels.
            double l = std::floor(ink.x) - 1, t = std::floor(ink.y) - 1;
            double r = std::ceil(ink.right()) + 1, b = std::ceil(ink.bottom()) + 1;
            Rect box = ink.empty() ? Rect{} : Rect{l, t, r - l, b - t};
            return std::make_pair(box, ink);
        };
        Matrix paintFromDoc = fromDoc * Matrix::translate(doc_->originX, doc_->originY);
        c.raster = std::make_shared<RasterSource>(measure, [doc, elements, paintFromDoc](cairo_t* cr, double) {
            cairo_matrix_t m{paintFromDoc.a, paintFromDoc.b, paintFromDoc.c, paintFromDoc.d, paintFromDoc.tx, paintFromDoc.ty};
            cairo_transform(cr, &m);
            RsvgHandle* h = doc->handle();
            if (!h) return;
            for (auto& e : elements) {
                GError* err = nullptr;
                if (!rsvg_handle_render_layer(h, cr, e.id.c_str(), &doc->viewport, &err) && err)
                    g_error_free(err);
            }
        });
        node.children.push_back(std::move(c));
        run = Run{};
    }

    void makeText(Node& n, const pugi::xml_node& el) {
        n.type = Node::Type::Text;
        n.text = allText(el);
        TextStyle& st = n.style;
        std::string fam = inherited(el, "font-family");
        if (!fam.empty()) {
            auto comma = fam.find(',');
            fam = fam.substr(0, comma);
            fam.erase(std::remove(fam.begin(), fam.end(), '\''), fam.end());
            fam.erase(std::remove(fam.begin(), fam.end(), '"'), fam.end());
            while (!fam.empty() && fam.front() == ' ') fam.erase(fam.begin());
            st.family = fam;
        }
        std::string size = inherited(el, "font-size");
        if (!size.empty()) st.size = std::atof(size.c_str());
        std::string weight = inherited(el, "font-weight");
        st.bold = weight == "bold" || weight == "bolder" || std::atoi(weight.c_str()) >= 600;
        st.italic = inherited(el, "font-style") == "italic";
        unsigned rgb = 0;
        if (parseSvgColor(inherited(el, "fill"), rgb)) st.color = rgb;
        std::string op = inherited(el, "fill-opacity");
        if (!op.empty()) st.opacity = std::atof(op.c_str());
        std::string anchor = inherited(el, "text-anchor");
        st.align = anchor == "middle" ? TextStyle::Align::Center
                   : anchor == "end"  ? TextStyle::Align::Right
                                      : TextStyle::Align::Left;
        double ax = el.attribute("x").as_double(0), ay = el.attribute("y").as_double(0);
        n.local = n.local * Matrix::translate(ax, ay);  // origin at the anchor for now
        n.boxW = el.attribute("data-width").as_double(0);
        n.boxH = el.attribute("data-height").as_double(0);
        n.wrap = n.boxW > 0;
    }

    std::shared_ptr<Doc> doc_;
};

// Takes group opacity off every element (the copy used for measuring).
void dropOpacity(pugi::xml_node el) {
    for (auto c : el.children()) {
        if (c.type() != pugi::node_element) continue;
        c.remove_attribute("opacity");
        if (auto st = c.attribute("style")) {
            std::string style = st.value(), out;
            std::size_t i = 0;
            while (i < style.size()) {
                std::size_t end = style.find(';', i);
                if (end == std::string::npos) end = style.size();
                std::string decl = style.substr(i, end - i);
                std::size_t k = decl.find_first_not_of(' ');
                bool isOpacity = k != std::string::npos && decl.compare(k, 8, "opacity:") == 0;
                if (!isOpacity) out += decl + ";";
                i = end + 1;
            }
            st.set_value(out.c_str());
        }
        dropOpacity(c);
    }
}

void assignIds(pugi::xml_node el, int& counter) {
    for (auto c : el.children()) {
        if (c.type() != pugi::node_element) continue;
        if (!c.attribute("id")) {
            std::string id = "_r" + std::to_string(++counter);
            c.append_attribute("id") = id.c_str();
        }
        if (!objectName(c).empty()) {
            // A named object hidden in the art exists all the same, only hidden:
            // take display:none off so that its drawing can be rasterised.
            bool hidden = std::strcmp(c.attribute("display").value(), "none") == 0;
            c.remove_attribute("display");
            std::string style = c.attribute("style").value();
            for (const char* pat : {"display:none;", "display: none;", "display:none", "display: none"}) {
                auto pos = style.find(pat);
                if (pos != std::string::npos) { style.erase(pos, std::strlen(pat)); hidden = true; }
            }
            if (c.attribute("style")) c.attribute("style").set_value(style.c_str());
            if (hidden) c.append_attribute("data-hidden") = "1";
        }
        assignIds(c, counter);
    }
}

}  // namespace

struct ArtLibrary::Template {
    std::shared_ptr<Doc> doc;
    Node root;
};

namespace {

DisplayPtr instantiate(const Node& n, Clock* clock, const std::function<DisplayPtr(const std::string&)>& factory);

void applyTransform(DisplayObject& o, const Matrix& m) {
    Decomposed d = decompose(m);
    o.setPosition(d.x, d.y);
    if (d.rotation != 0) o.setRotation(d.rotation);
    if (d.scaleX != 1) o.setScaleX(d.scaleX);
    if (d.scaleY != 1) o.setScaleY(d.scaleY);
}

void fill(Container& target, const Node& n, Clock* clock,
          const std::function<DisplayPtr(const std::string&)>& factory) {
    for (auto& c : n.children) target.addChild(instantiate(c, clock, factory));
    if (!n.frames.empty()) {
        auto* clip = dynamic_cast<Clip*>(&target);
        if (!clip) return;
        clip->setClock(clock);
        clip->setFrameRate(n.fps);
        clip->setFrameSlot(n.frameSlot);
        for (auto& f : n.frames) {
            auto holder = std::make_shared<Container>();
            fill(*holder, f, clock, factory);
            applyTransform(*holder, f.local);
            clip->addFrame(holder);
        }
    }
    if (n.hit) target.setHitArea(n.hit);
}

DisplayPtr instantiate(const Node& n, Clock* clock, const std::function<DisplayPtr(const std::string&)>& factory) {
    switch (n.type) {
        case Node::Type::Content: return std::make_shared<ArtGraphic>(n.raster);
        case Node::Type::Text: {
            auto tf = std::make_shared<TextField>();
            tf->setName(n.name);
            tf->setStyle(n.style);
            tf->setText(n.text);
            if (n.boxW > 0) tf->setBox(n.boxW, n.boxH > 0 ? n.boxH : tf->textHeight(), n.wrap);
            else if (n.boxH > 0) tf->setBox(tf->textWidth(), n.boxH, false);
            double w = tf->boxWidth();
            double k = n.style.align == TextStyle::Align::Center ? 0.5 : n.style.align == TextStyle::Align::Right ? 1.0 : 0.0;
            // n.local ends at the anchor on the first baseline; the field's origin is its box's top-left.
            Matrix m = n.local * Matrix::translate(-w * k, -tf->baseline());
            applyTransform(*tf, m);
            if (n.hidden) tf->setVisible(false);
            return tf;
        }
        case Node::Type::Frame:
        case Node::Type::Object: break;
    }
    DisplayPtr obj;
    if (!n.dataClass.empty() && factory) {
        obj = factory(n.dataClass);
    } else {
        std::shared_ptr<Container> c;
        if (n.kind == "button") c = std::make_shared<Button>();
        else if (n.kind == "clip" || !n.frames.empty()) c = std::make_shared<Clip>(clock);
        else c = std::make_shared<Container>();
        fill(*c, n, clock, factory);
        obj = c;
    }
    obj->setName(n.name);
    applyTransform(*obj, n.local);
    if (n.hidden) obj->setVisible(false);
    return obj;
}

}  // namespace

ArtLibrary::ArtLibrary(fs::path root, Clock* clock) : root_(std::move(root)), clock_(clock) {
    std::error_code ec;
    if (fs::is_directory(root_, ec)) {
        for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (it->is_regular_file(ec) && it->path().extension() == ".svg")
                index_.emplace(it->path().stem().string(), it->path());
        }
    }
}

ArtLibrary::~ArtLibrary() = default;

std::string ArtLibrary::shortName(const std::string& className) {
    std::string s = className;
    auto p = s.rfind("::");
    if (p != std::string::npos) s = s.substr(p + 2);
    p = s.rfind('.');
    if (p != std::string::npos) s = s.substr(p + 1);
    return s;
}

bool ArtLibrary::has(const std::string& className) const { return index_.count(shortName(className)) > 0; }

fs::path ArtLibrary::pathOf(const std::string& className) const {
    auto it = index_.find(shortName(className));
    return it == index_.end() ? fs::path{} : it->second;
}

std::shared_ptr<ArtLibrary::Template> ArtLibrary::load(const std::string& className) {
    std::string name = shortName(className);
    auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;
    auto it = index_.find(name);
    if (it == index_.end())
        throw AssetError("no art for class " + className + " (expected " + (root_ / "..." / (name + ".svg")).string() + ")");
    const fs::path& file = it->second;

    pugi::xml_document xml;
    auto res = xml.load_file(file.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res) throw AssetError("art file " + file.string() + " of class " + className + " is broken: " + res.description());
    pugi::xml_node svg = xml.child("svg");
    if (!svg) throw AssetError("art file " + file.string() + " of class " + className + " has no <svg> root");
    int counter = 0;
    assignIds(svg, counter);
    std::ostringstream out;
    xml.save(out, "", pugi::format_raw);
    std::string data = out.str();

    auto doc = std::make_shared<Doc>();
    doc->file = file.string();
    doc->data = std::move(data);
    dropOpacity(svg);
    std::ostringstream flat;
    xml.save(flat, "", pugi::format_raw);
    doc->flatData = flat.str();
    // User units are canvas units: the viewport is the viewBox itself.
    double vx = 0, vy = 0, vw = 0, vh = 0;
    std::string vb = svg.attribute("viewBox").value();
    if (std::sscanf(vb.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &vx, &vy, &vw, &vh) != 4) {
        vw = svg.attribute("width").as_double(960);
        vh = svg.attribute("height").as_double(540);
    }
    doc->viewport = {0, 0, vw, vh};
    doc->originX = vx;
    doc->originY = vy;

    auto tpl = std::make_shared<Template>();
    tpl->doc = doc;
    tpl->root.name = "";
    std::string kind = svg.attribute("data-kind").value();
    bool frames = static_cast<bool>(svg.attribute("data-frames"));
    for (auto c : svg.children()) if (isFrame(c)) frames = true;
    tpl->root.kind = kind.empty() ? (frames ? "clip" : "plain") : kind;
    if (auto fps = svg.attribute("data-fps")) tpl->root.fps = fps.as_double(24);
    Builder b(doc);
    b.build(tpl->root, svg, Matrix{});
    cache_[name] = tpl;
    return tpl;
}

void ArtLibrary::preload(const std::string& className) { load(className); }

namespace {
// The library's own reference to a drawing is the only one left once every
// object made from it is gone (an item used up, a view closed): its pixels then
// serve nothing and go.
void releaseOrphans(const Node& n) {
    if (n.raster && n.raster->hasPixels() && n.raster.use_count() == 1) n.raster->release();
    for (auto& c : n.children) releaseOrphans(c);
    for (auto& f : n.frames) releaseOrphans(f);
}
}  // namespace

void ArtLibrary::closeUnusedFiles() {
    // Drawings keep their pixels without the file; one that must be measured or
    // drawn again parses its file again. Between two rooms nothing needs them.
    for (auto& [name, tpl] : cache_) {
        releaseOrphans(tpl->root);
        tpl->doc->close();
    }
}

std::size_t ArtLibrary::openFileCount() const {
    std::size_t n = 0;
    for (auto& [name, tpl] : cache_)
        if (tpl->doc->isOpen()) ++n;
    return n;
}

DisplayPtr ArtLibrary::create(const std::string& className) {
    auto tpl = load(className);
    DisplayPtr obj = instantiate(tpl->root, clock_, classFactory);
    obj->setClassName(shortName(className));
    return obj;
}

void ArtLibrary::populate(Container& target, const std::string& className) {
    auto tpl = load(className);
    if (!tpl->root.frames.empty() && !dynamic_cast<Clip*>(&target))
        throw AssetError("art of class " + className + " is a clip, but the class is not one");
    fill(target, tpl->root, clock_, classFactory);
    if (target.className().empty()) target.setClassName(shortName(className));
}

}  // namespace rt
