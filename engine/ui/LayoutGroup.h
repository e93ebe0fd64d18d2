#pragma once
// Base of the layout groups: arranges the active child rectangles of its object in a row
// (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), left to right / top to bottom.
// The UI system lays out every group each frame before input and before drawing;
// LayoutRebuilder::ForceRebuildLayoutImmediate does it at once. Children are placed by setting
// their anchors to the upper left of the group with their own pivot kept.
//
// Sizes: a child's preferred size is its LayoutElement's preferred size if it has one, else a
// text label's text size, else a nested group's content size, else its current size.
// controlChildWidth/Height: the group sets the children's size on that axis to their preferred
// size (or the group's inner size across the axis with forceExpand). fitContentWidth/Height:
// the group resizes its own rectangle to its content on that axis (a carousel's content).

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/Alignment.h"

namespace Engine::UI {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; }
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) { childAlignment_ = alignment; }
    bool ControlChildWidth() const { return controlWidth_; }
    bool ControlChildHeight() const { return controlHeight_; }
    void SetControlChildSize(bool width, bool height);
    bool ForceExpandWidth() const { return expandWidth_; }
    bool ForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpand(bool width, bool height);
    bool FitContentWidth() const { return fitWidth_; }
    bool FitContentHeight() const { return fitHeight_; }
    void SetFitContent(bool width, bool height);

    // True for a row, false for a column.
    bool IsHorizontal() const { return horizontal_; }

    void Describe(nlohmann::json& out) const override;

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    float spacing_ = 0.0f;
    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
    bool fitWidth_ = false;
    bool fitHeight_ = false;
    bool horizontal_;
    UiPartToken partToken_;
};

} // namespace Engine::UI
