// Class-list helpers and the show/hide boxes of the component pages.
function hasClass(element, name) {
    var classes = (element.className || "").split(" ");
    for (var i = 0; i < classes.length; i++) {
        if (classes[i] == name) return true;
    }
    return false;
}

function addClass(element, name) {
    if (hasClass(element, name)) return;
    element.className = element.className ? element.className + " " + name : name;
}

function removeClass(element, name) {
    var classes = (element.className || "").split(" ");
    var kept = [];
    for (var i = 0; i < classes.length; i++) {
        if (classes[i] != name && classes[i] != "") kept.push(classes[i]);
    }
    element.className = kept.join(" ");
}

function findParentBox(element) {
    while (element && element.nodeType == 1) {
        if (hasClass(element, "sh-box")) return element;
        element = element.parentNode;
    }
    return null;
}

function switchBox(element) {
    var box = findParentBox(element);
    if (!box) return;
    if (hasClass(box, "show")) {
        removeClass(box, "show");
        addClass(box, "hide");
    } else if (hasClass(box, "hide")) {
        removeClass(box, "hide");
        addClass(box, "show");
    }
}
