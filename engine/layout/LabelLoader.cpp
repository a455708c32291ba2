// Label loader.
#include "engine/layout/LabelLoader.h"

#include "engine/scene/Label.h"

namespace engine {

// Builds a text label from its whole description at once. The constructor declares the properties,
// createNode looks them up in the context's description and passes them to Label::create, and
// setProperty skips those same names when they come by again.
LabelLoader::LabelLoader() {
    declare("text", PropertyType::String);
    declare("font", PropertyType::String);
    declare("fontSize", PropertyType::Float);
    declare("dimensions", PropertyType::Size);
    declare("alignment", PropertyType::Choice, PropertyOrder::Normal, {"left", "center", "right"});
    declare("verticalAlignment", PropertyType::Choice, PropertyOrder::Normal, {"top", "center", "bottom"});
}

RefPtr<Node> LabelLoader::createNode(LoadContext& context) {
    const NodeDescription& d = context.description();
    const PropertyValue* text = d.find("text");
    const PropertyValue* font = d.find("font");
    const PropertyValue* size = d.find("fontSize");
    const PropertyValue* dims = d.find("dimensions");
    const PropertyValue* h = d.find("alignment");
    const PropertyValue* v = d.find("verticalAlignment");
    // A missing alignment gives center, a missing vertical alignment gives top.
    TextHAlignment hAlign = TextHAlignment::Center;
    if (h && h->text == "left") hAlign = TextHAlignment::Left;
    if (h && h->text == "right") hAlign = TextHAlignment::Right;
    TextVAlignment vAlign = TextVAlignment::Top;
    if (v && v->text == "center") vAlign = TextVAlignment::Center;
    if (v && v->text == "bottom") vAlign = TextVAlignment::Bottom;
    // A fontSize of -3 gives 24 and a report; a missing fontSize gives 24 silently.
    float fontSize = size && size->floatValue > 0.f ? size->floatValue : 24.f;
    if (size && !(size->floatValue > 0.f)) context.reportProperty("fontSize", "\"fontSize\" must be above 0: 24 used");
    // The dimensions are resolved against the parent's size, so they may be relative; without them
    // a default Size is passed.
    return Label::create(text ? text->text : std::string(), font ? font->text : std::string("system"), fontSize,
                         dims ? dims->size(context.parentSize()) : Size(), hAlign, vAlign);
}

void LabelLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) {
    // The label was made with these.
    if (name == "text" || name == "font" || name == "fontSize" || name == "dimensions" || name == "alignment" ||
        name == "verticalAlignment") {
        // This list must match the names declared in the constructor, or a style property would go
        // to the base loader.
        return;
    }
    NodeLoader::setProperty(node, name, value, context);
}

}  // namespace engine
